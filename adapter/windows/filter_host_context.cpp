#include "filter_host_context.h"

#include <new>

#include "com_object.h"
#include "host_count_arithmetic.h"
#include "host_identifiers.h"
#include "instrument_names.h"

namespace pontavo {
namespace {

template <typename Itf>
Itf* Ask(IUnknown* host, const ClassId& iid) {
  void* answer = nullptr;
  if (FAILED(host->QueryInterface(AsIid(iid), &answer))) return nullptr;
  return static_cast<Itf*>(answer);
}

HRESULT NewBank(int32_t kind, mfx::IMfxNameBankSet** out) {
  if (out) *out = new (std::nothrow) InstrumentNameBank(kind);
  return S_OK;
}

}  // namespace

FilterHostContext::FilterHostContext(IUnknown* host) {
  if (!host) return;
  host->AddRef();
  hostContext_ = host;
  hostEvents_ = Ask<IHostEvents>(host, kIidHostEvents);
  hostEventsExt_ = Ask<IHostEventsExt>(host, kIidHostEventsExt);
  hostTime_ = Ask<IHostTime>(host, kIidHostTime);
  translator_.Bind(hostEvents_);
}

FilterHostContext::~FilterHostContext() {
  if (hostEvents_) hostEvents_->Release();
  if (hostEventsExt_) hostEventsExt_->Release();
  if (hostTime_) hostTime_->Release();
  if (hostContext_) hostContext_->Release();
}

HRESULT FilterHostContext::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* answer = nullptr;
  if (iid == IID_IUnknown || iid == mfx::IID_IMfxTimeConverter)
    answer = static_cast<mfx::IMfxTimeConverter*>(this);
  else if (iid == mfx::IID_IMfxMeterMap)
    answer = static_cast<mfx::IMfxMeterMap*>(this);
  else if (iid == mfx::IID_IMfxTimedValueMap)
    answer = static_cast<mfx::IMfxTimedValueMap*>(this);
  else if (iid == mfx::IID_IMfxInstrumentNames)
    answer = static_cast<mfx::IMfxInstrumentNames*>(this);
  else if (iid == mfx::IID_IMfxHostQuery)
    answer = static_cast<mfx::IMfxHostQuery*>(this);
  else if (iid == mfx::IID_IMfxDirectOutput && hostEventsExt_)
    answer = static_cast<mfx::IMfxDirectOutput*>(this);
  *out = answer;
  if (!answer) return E_NOINTERFACE;
  ++refCount_;
  return S_OK;
}

ULONG FilterHostContext::Release() { return ReleasePlainCount(this, refCount_); }

int32_t FilterHostContext::HostTimeSlot3(int32_t value) { return hostTime_ ? hostTime_->TimeSlot5(value) : 0; }

int32_t FilterHostContext::HostTimeSlot4(int32_t value) { return hostTime_ ? hostTime_->TimeSlot4(value) : 0; }

int32_t FilterHostContext::GetTicksPerQuarterNote() { return hostTime_ ? hostTime_->GetTicksPerQuarterNote() : 0; }

int32_t FilterHostContext::HostTimeSlot6(int32_t value) { return hostTime_ ? hostTime_->TimeSlot8(value) : 0; }

int32_t FilterHostContext::HostTimeSlot7() { return hostTime_ ? hostTime_->TimeSlot6() : 0; }

HRESULT FilterHostContext::HostTimeSlot8(int32_t value, int32_t* first, int32_t* second) {
  int32_t a = 0, b = 0;
  if (!hostTime_ || hostTime_->TimeSlot7(value, &a, &b) != S_OK) return E_UNEXPECTED;
  if (first) *first = a;
  if (second) *second = b;
  return S_OK;
}

HRESULT FilterHostContext::TicksToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat, int32_t* tick) {
  int32_t m = 0, b = 0, t = 0;
  if (!hostTime_ || hostTime_->TimeToMeasureBeatTick(time, &m, &b, &t) != S_OK) return E_UNEXPECTED;
  if (measure) *measure = CountedFromOne(m);
  if (beat) *beat = CountedFromOne(b);
  if (tick) *tick = t;
  return S_OK;
}

int32_t FilterHostContext::MeasureBeatTickToTicks(int32_t measure, int32_t beat, int32_t tick) {
  return hostTime_ ? hostTime_->MeasureBeatTickToTime(CountedFromZero(measure), CountedFromZero(beat), tick) : 0;
}

HRESULT FilterHostContext::GetMeterAt(int32_t, int32_t* time, int32_t* beatsPerBar, int32_t* beatCode) {
  if (!hostEvents_) return E_UNEXPECTED;
  // A host that fails the call, or leaves words unwritten, gives zeros, not
  // whatever the stack held.
  int16_t words[22] = {};
  hostEvents_->GetMeter(0, words);
  if (time) *time = 0;
  if (beatsPerBar) *beatsPerBar = words[20];
  if (beatCode) *beatCode = int32_t(words[21]) >> 1;
  return S_OK;
}

int32_t FilterHostContext::HostValueSlot3(int32_t value) { return hostTime_ ? hostTime_->ValueAt(value) : -1; }

int32_t FilterHostContext::HostValueSlot4() { return hostTime_ ? hostTime_->GetEntryCount() : 0; }

HRESULT FilterHostContext::HostValueSlot5(int32_t index, int32_t* first, int32_t* second) {
  int32_t a = 0, b = 0;
  if (!hostTime_ || hostTime_->GetEntry(index, &a, &b) != S_OK) return E_UNEXPECTED;
  if (first) *first = a;
  if (second) *second = b;
  return S_OK;
}

HRESULT FilterHostContext::GetNameBankSetKind0(mfx::IMfxNameBankSet** out) { return NewBank(0, out); }

HRESULT FilterHostContext::GetNameBankSetKind2(mfx::IMfxNameBankSet** out) { return NewBank(2, out); }

HRESULT FilterHostContext::GetNameBankSetKind1(mfx::IMfxNameBankSet** out) { return NewBank(1, out); }

HRESULT FilterHostContext::GetHostValue(int32_t* value) {
  const int32_t answer = hostEvents_ ? hostEvents_->GetHostValue() : 200;
  if (value) *value = answer;
  return S_OK;
}

HRESULT FilterHostContext::SendNow(int32_t, const mfx::MfxEvent* event) {
  if (!hostEventsExt_ || !event) return E_UNEXPECTED;
  HostEvent made[4];
  int32_t count = 0;
  if (!translator_.ToHostEvents(*event, made, &count)) return E_UNEXPECTED;
  for (int32_t i = 0; i < count; ++i) hostEventsExt_->EmitNow(made[i]);
  return S_OK;
}

}  // namespace pontavo
