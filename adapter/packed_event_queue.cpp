/*
 * Ties the queue to the shared sysex buffer factory: a filter can obtain that factory from the
 * queue, and the destructor gives the buffers of queued events back to it.
 */
#include "packed_event_queue.h"

#include "com_object.h"
#include "sysex_buffer_factory.h"

namespace pontavo {

PackedEventQueue::~PackedEventQueue() {
  for (const mfx::MfxEvent& event : queue_.items()) {
    // Types 9 and 10 carry a buffer too, though none of them is converted.
    if (event.type == mfx::MfxSysex || event.type == 9 || event.type == 10)
      SysexBufferFactory::Instance().FreeBuffer(event.sysex.buffer);
  }
}

HRESULT PackedEventQueue::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxEventQueue*>(this), iid, out, {mfx::IID_IMfxEventQueue, mfx::IID_IMfxEventQueue2});
}

ULONG PackedEventQueue::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT PackedEventQueue::GetBufferFactory(mfx::IMfxBufferFactory** out) {
  if (!out) return E_POINTER;
  SysexBufferFactory& factory = SysexBufferFactory::Instance();
  // The factory is shared, and the caller receives a reference that it must release.
  factory.AddRef();
  *out = &factory;
  return S_OK;
}

}  // namespace pontavo
