#include "mfx_filter_module.h"

#include <new>

#include "exception_frame_guard.h"
#include "filter_host_context.h"
#include "host_count_arithmetic.h"
#include "host_identifiers.h"
#include "packed_event_queue.h"
#include "short_message_queue.h"
#include "show_alert.h"

namespace pontavo {
namespace {

constexpr int32_t kMaxHostEventsPerMfxEvent = 4;

void FreeUnusedLibraries() {
  using FreeUnusedEx = void(WINAPI*)(DWORD, DWORD);
  HMODULE ole = GetModuleHandleA("OLE32");
  auto freeEx = ole ? reinterpret_cast<FreeUnusedEx>(reinterpret_cast<void*>(GetProcAddress(ole, "CoFreeUnusedLibrariesEx")))
                    : nullptr;
  if (freeEx)
    freeEx(INFINITE, 0);
  else
    CoFreeUnusedLibraries();
}

// A call into the filter in an exception frame: the filter's answer, or
// E_UNEXPECTED when an exception ended the call.
template <typename Call>
HRESULT CallFilter(Call&& call) {
  HRESULT answer = E_UNEXPECTED;
  return RunInExceptionFrame([&] { answer = call(); }) ? answer : E_UNEXPECTED;
}

}  // namespace

IMidiModule* createMfxFilterModule(const FilterRecord* record, HRESULT* creation) {
  mfx::IMfxEventFilter* filter = nullptr;
  const HRESULT created = CoCreateInstance(AsIid(record->classId), nullptr, CLSCTX_INPROC_SERVER,
                                           mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter));
  if (creation) *creation = created;
  if (FAILED(created) || !filter) return nullptr;
  MfxFilterModule* module = new (std::nothrow) MfxFilterModule(record, filter);
  if (!module) {
    filter->Release();
    return nullptr;
  }
  return module->GetMidiModule();
}

MfxFilterModule::MfxFilterModule(const FilterRecord* record, mfx::IMfxEventFilter* filter)
    : record_(record), filter_(filter) {
  if (SUCCEEDED(filter->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&pageSpecifier_))) &&
      pageSpecifier_)
    hasPropertyPages_ = 1;
  else
    pageSpecifier_ = nullptr;
  if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persistStream_))))
    persistStream_ = nullptr;
}

MfxFilterModule::~MfxFilterModule() {
  RunInExceptionFrame([this] {
    if (pageSpecifier_) pageSpecifier_->Release();
    if (persistStream_) persistStream_->Release();
    filter_->Release();
    FreeUnusedLibraries();
  });
  // The translator and the pending events go with the members.
}

HRESULT MfxFilterModule::QueryModuleInterface(REFIID iid, void** out) {
  if (out && IsIid(iid, kIidModuleState)) {
    *out = static_cast<IModuleState*>(this);
    AddRef();
    return S_OK;
  }
  return MidiModuleBase::QueryModuleInterface(iid, out);
}

HRESULT MfxFilterModule::Open(IUnknown* hostContext) {
  FilterHostContext* context = new (std::nothrow) FilterHostContext(hostContext);
  if (!context) {
    ShowAlert("Could not connect to MFX Event Filter!", hostContext);
    return E_FAIL;
  }
  context_ = context;
  // Our own reference keeps the context alive across Connect and the direct
  // output step, whatever the filter does with the one it is given.
  context->AddRef();
  const HRESULT connected = CallFilter([&] { return filter_->Connect(context->identity()); });
  HRESULT result = S_OK;
  if (connected != S_OK) {
    ShowAlert("Could not connect to MFX Event Filter!", hostContext);
    result = E_FAIL;
  } else {
    BuildEditorTemplate();
    result = HoldHost(hostContext);
    if (result == S_OK) {
      mfx::IMfxDirectOutputClient* client = nullptr;
      if (hostEventsExt_ &&
          SUCCEEDED(filter_->QueryInterface(mfx::IID_IMfxDirectOutputClient, reinterpret_cast<void**>(&client))) &&
          client) {
        client->SetDirectOutput(static_cast<mfx::IMfxDirectOutput*>(context));
        client->Release();
      }
      pendingHost_.Bind(hostEvents_);
      pending_.Bind(pendingHost_.bound() ? &pendingHost_ : nullptr);
      translator_.Bind(hostEvents_);
      if (hostEvents_) hostEvents_->Start(1);
    }
  }
  context->Release();
  return result;
}

HRESULT MfxFilterModule::Close() {
  RunInExceptionFrame([this] { filter_->Disconnect(); });
  DropHost();
  return S_OK;
}

HRESULT MfxFilterModule::ReceiveEvent(HostEvent event) {
  if (!hostEvents_) return E_UNEXPECTED;
  if (!hostEvents_->IsLive(event)) {
    // A copy that failed is the host's none: nothing to keep or release.
    const HostEvent copy = hostEvents_->CopyEvent(event);
    if (copy && !pending_.Insert(copy)) hostEvents_->ReleaseEvent(copy);  // never lost unreleased
    return S_OK;
  }
  ShortMessageQueue input, output;
  mfx::MfxDataItem item;
  translator_.DataItemFromHostEvent(&item, event);
  input.Add(&item);
  const HRESULT result = CallFilter([&] { return filter_->OnInput(&input, &output); });
  if (result == S_OK) {
    if (output.items().empty())
      hostEvents_->PassEvent(event);
    else
      PassLiveOutput(&output, true);
  }
  return S_OK;
}

void MfxFilterModule::PassLiveOutput(mfx::IMfxDataQueue* output, bool markBoth) {
  int32_t count = 0;
  output->GetCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    mfx::MfxDataItem item;
    if (output->GetAt(i, &item) != S_OK) continue;
    const HostEvent made = translator_.HostEventFromDataItem(item);
    hostEvents_->SetMarkB(made, 1);
    if (markBoth) hostEvents_->SetMarkA(made, 0);
    hostEvents_->PassEvent(made);
  }
}

HRESULT MfxFilterModule::ProcessSpan(int32_t from, int32_t to, int32_t flag) {
  if (!hostEvents_) return S_OK;  // nowhere for any output to go
  if (flag & 0xFF) {
    ShortMessageQueue input, output;
    const HRESULT result = CallFilter([&] { return filter_->OnInput(&input, &output); });
    if (result == S_OK) PassLiveOutput(&output, false);
    return S_OK;
  }
  PackedEventQueue input, output;
  for (HostEvent e = pending_.TakeBefore(to); e; e = pending_.TakeBefore(to)) {
    mfx::MfxEvent event;
    if (translator_.FromHostEvent(&event, e)) input.AddOrFree(event);
    hostEvents_->ReleaseEvent(e);
  }
  const HRESULT result = CallFilter([&] { return filter_->OnEvents(from, to, &input, &output); });
  if (result == S_OK) Emit(output);
  return S_OK;
}

void MfxFilterModule::Emit(PackedEventQueue& queue) {
  int32_t count = 0;
  queue.GetCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    mfx::MfxEvent event;
    HostEvent made[kMaxHostEventsPerMfxEvent];
    int32_t madeCount = 0;
    if (queue.GetAt(i, &event) != S_OK || !translator_.ToHostEvents(event, made, &madeCount)) continue;
    for (int32_t k = 0; k < madeCount; ++k) hostEvents_->EmitEvent(made[k]);
  }
}

HRESULT MfxFilterModule::RunTransport(Transport call, int32_t time, int32_t to) {
  if (!hostEvents_) return S_OK;
  PackedEventQueue output;
  RunInExceptionFrame([&] {
    switch (call) {
      case Transport::Loop:
        filter_->OnLoop(time, to, &output);
        break;
      case Transport::Stop:
        filter_->OnStop(time, &output);
        break;
      case Transport::Start:
        filter_->OnStart(time, &output);
        break;
    }
  });
  Emit(output);  // whatever the call returned or threw
  return S_OK;
}

HRESULT MfxFilterModule::RestartAt(int32_t time) { return RunTransport(Transport::Loop, time, 0); }

HRESULT MfxFilterModule::RestartRange(int32_t time, int32_t length) {
  return RunTransport(Transport::Loop, time, LoopEnd(time, length));
}

HRESULT MfxFilterModule::TransportStop(int32_t time) { return RunTransport(Transport::Stop, time, 0); }

HRESULT MfxFilterModule::TransportStart(int32_t time) { return RunTransport(Transport::Start, time, 0); }

}  // namespace pontavo
