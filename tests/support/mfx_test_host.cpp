/*
 * Plays the host's side in memory: the context converts times with one meter taken from its public
 * fields, and the queues are vectors that copy items in and out. A successful query adds a
 * reference, but no object deletes itself, so the test owns them and can read the count. Where
 * calls are counted, the count goes up before arguments are checked, so a refused call counts too.
 */
#include "mfx_test_host.h"

#include <cstring>

namespace qvtest {

HRESULT TestHostContext::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IUnknown is answered even when both interfaces are switched off.
  if (IsEqualIID(iid, IID_IUnknown) || (offerTimeConverter && IsEqualIID(iid, mfx::IID_IMfxTimeConverter)))
    *out = static_cast<mfx::IMfxTimeConverter*>(this);
  else if (offerMeterMap && IsEqualIID(iid, mfx::IID_IMfxMeterMap))
    *out = static_cast<mfx::IMfxMeterMap*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

int32_t TestHostContext::GetTicksPerQuarterNote() {
  ++ticksCalls;
  return ticksPerQuarter;
}

HRESULT TestHostContext::HostTimeSlot8(int32_t, int32_t* first, int32_t* second) {
  if (first) *first = 0;
  if (second) *second = 0;
  return S_OK;
}

// Measures and beats count from 1, ticks from 0. With 120 ticks and 4 beats a bar is 480, so time
// 700 is measure 2, beat 2, tick 100. Fields of zero or less count as 1, which keeps the divisions
// valid.
HRESULT TestHostContext::TicksToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat, int32_t* tick) {
  const int32_t beatTicks = ticksPerQuarter > 0 ? ticksPerQuarter : 1;
  const int32_t bar = beatTicks * (beatsPerBar > 0 ? beatsPerBar : 1);
  if (measure) *measure = time / bar + 1;
  if (beat) *beat = time % bar / beatTicks + 1;
  if (tick) *tick = time % beatTicks;
  return S_OK;
}

// The way back for positive settings: measure 2, beat 2, tick 100 gives (4 + 1) * 120 + 100 = 700.
int32_t TestHostContext::MeasureBeatTickToTicks(int32_t measure, int32_t beat, int32_t tick) {
  return ((measure - 1) * beatsPerBar + (beat - 1)) * ticksPerQuarter + tick;
}

int32_t TestHostContext::GetMeterCount() {
  ++meterCountCalls;
  return meterCount;
}

// The index is not looked at: each one gets the same meter at time 0.
HRESULT TestHostContext::GetMeterAt(int32_t index, int32_t* time, int32_t* beats, int32_t* code) {
  ++meterAtCalls;
  if (meterCallFails) return E_FAIL;
  if (time) *time = 0;
  if (beats) *beats = beatsPerBar;
  if (code) *code = beatCode;
  return S_OK;
}

HRESULT TestEventQueue::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, mfx::IID_IMfxEventQueue) &&
      !IsEqualIID(iid, mfx::IID_IMfxEventQueue2))
    return E_NOINTERFACE;
  *out = static_cast<mfx::IMfxEventQueue*>(this);
  AddRef();
  return S_OK;
}

HRESULT TestEventQueue::Add(const mfx::MfxEvent* event) {
  // A null event gets the same answer as the chosen failure, and neither changes the queue.
  if (++addCalls == failAddCall || !event) return E_OUTOFMEMORY;
  events.push_back(*event);
  return S_OK;
}

HRESULT TestEventQueue::GetCount(int32_t* count) {
  if (++getCountCalls == failGetCountAt) return E_FAIL;
  if (!count) return E_POINTER;
  *count = int32_t(events.size());
  return S_OK;
}

HRESULT TestEventQueue::GetAt(int32_t index, mfx::MfxEvent* out) {
  if (++getAtCalls == failGetAtCall) return E_FAIL;
  // A bad index or null out is refused without writing anything.
  if (!out || index < 0 || index >= int32_t(events.size())) return E_UNEXPECTED;
  *out = events[size_t(index)];
  return S_OK;
}

HRESULT TestEventQueue::GetBufferFactory(mfx::IMfxBufferFactory** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return E_NOTIMPL;
}

HRESULT TestDataQueue::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, mfx::IID_IMfxDataQueue)) return E_NOINTERFACE;
  *out = static_cast<mfx::IMfxDataQueue*>(this);
  AddRef();
  return S_OK;
}

// Has no failure switch or call counter, unlike the event queue's Add.
HRESULT TestDataQueue::Add(const mfx::MfxDataItem* item) {
  if (!item) return E_POINTER;
  items.push_back(*item);
  return S_OK;
}

HRESULT TestDataQueue::GetCount(int32_t* count) {
  if (++getCountCalls == failGetCountAt) return E_FAIL;
  if (!count) return E_POINTER;
  *count = int32_t(items.size());
  return S_OK;
}

HRESULT TestDataQueue::GetAt(int32_t index, mfx::MfxDataItem* out) {
  if (++getAtCalls == failGetAtCall) return E_FAIL;
  if (!out || index < 0 || index >= int32_t(items.size())) return E_UNEXPECTED;
  *out = items[size_t(index)];
  return S_OK;
}

}  // namespace qvtest
