#include "midi_module_base.h"

#include "host_identifiers.h"

namespace pontavo {
namespace {

template <typename Itf>
Itf* AskHost(IUnknown* host, const ClassId& iid) {
  void* answer = nullptr;
  return SUCCEEDED(host->QueryInterface(AsIid(iid), &answer)) ? static_cast<Itf*>(answer) : nullptr;
}

template <typename Itf>
void Drop(Itf*& held) {
  if (held) held->Release();
  held = nullptr;
}

}  // namespace

MidiModuleBase::~MidiModuleBase() { DropHost(); }

HRESULT MidiModuleBase::QueryModuleInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* answer = nullptr;
  if (iid == IID_IUnknown || IsIid(iid, kIidMidiModule))
    answer = static_cast<IMidiModule*>(this);
  else if (IsIid(iid, kIidModuleNameList) || IsIid(iid, kIidModuleNameList2))
    answer = static_cast<IModuleNameList*>(this);
  else if (IsIid(iid, kIidViewTemplates) || IsIid(iid, kIidViewTemplates2))
    answer = static_cast<IViewTemplates*>(this);
  else if (IsIid(iid, kIidViewFactory))
    answer = static_cast<IViewFactory*>(this);
  *out = answer;
  if (!answer) return E_NOINTERFACE;
  ++refCount_;
  return S_OK;
}

ULONG MidiModuleBase::Release() {
  if (--refCount_ != 0) return ULONG(refCount_);
  delete this;
  return 0;
}

HRESULT MidiModuleBase::GetFlags(int32_t* record) {
  if (record) record[1] = hasPropertyPages_;
  return S_OK;
}

HRESULT MidiModuleBase::SetHostValue(int32_t value) {
  hostValue_ = value;
  return S_OK;
}

int32_t MidiModuleBase::FindName(const char*, int32_t* identifier) {
  if (identifier) *identifier = 0;
  return 1;
}

int32_t MidiModuleBase::GetIdentifierAt(int32_t, int32_t* identifier) {
  if (identifier) *identifier = 0;
  return 1;
}

HRESULT MidiModuleBase::GetNameList(int32_t, void** out) { return QueryModuleInterface(AsIid(kIidModuleNameList), out); }

HRESULT MidiModuleBase::HoldHost(IUnknown* hostContext) {
  if (!hostContext) return E_INVALIDARG;
  hostContext->AddRef();
  hostContext_ = hostContext;
  hostExtra_ = AskHost<IUnknown>(hostContext, kIidHostExtra);
  hostEvents_ = AskHost<IHostEvents>(hostContext, kIidHostEvents);
  hostEventsExt_ = AskHost<IHostEventsExt>(hostContext, kIidHostEventsExt);
  return S_OK;
}

void MidiModuleBase::DropHost() {
  Drop(hostEvents_);
  Drop(hostEventsExt_);
  Drop(hostExtra_);
  Drop(hostContext_);
}

}  // namespace pontavo
