#include "packed_event_queue.h"

#include "com_object.h"
#include "sysex_buffer_factory.h"

namespace pontavo {
namespace {

// Types 9 and 10 carry a buffer too, though none of them is converted.
bool CarriesBuffer(const mfx::MfxEvent& event) {
  return event.type == mfx::MfxSysex || event.type == 9 || event.type == 10;
}

}  // namespace

PackedEventQueue::~PackedEventQueue() {
  for (const mfx::MfxEvent& event : queue_.items())
    if (CarriesBuffer(event)) SysexBufferFactory::Instance().FreeOwnedBuffer(event.sysex.buffer, this);
}

HRESULT PackedEventQueue::Add(const mfx::MfxEvent* event) {
  const HRESULT stored = queue_.Add(event);
  if (stored == S_OK && CarriesBuffer(*event)) SysexBufferFactory::Instance().Claim(event->sysex.buffer, this);
  return stored;
}

HRESULT PackedEventQueue::AddOrFree(const mfx::MfxEvent& event) {
  const HRESULT stored = Add(&event);
  if (stored != S_OK && CarriesBuffer(event)) SysexBufferFactory::Instance().FreeBuffer(event.sysex.buffer);
  return stored;
}

HRESULT PackedEventQueue::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxEventQueue*>(this), iid, out, {mfx::IID_IMfxEventQueue, mfx::IID_IMfxEventQueue2});
}

ULONG PackedEventQueue::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT PackedEventQueue::GetBufferFactory(mfx::IMfxBufferFactory** out) {
  if (!out) return E_POINTER;
  SysexBufferFactory& factory = SysexBufferFactory::Instance();
  factory.AddRef();
  *out = &factory;
  return S_OK;
}

}  // namespace pontavo
