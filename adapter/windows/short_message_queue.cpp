#include "short_message_queue.h"

#include "com_object.h"

namespace pontavo {

HRESULT ShortMessageQueue::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxDataQueue*>(this), iid, out, {mfx::IID_IMfxDataQueue});
}

ULONG ShortMessageQueue::Release() { return ReleasePlainCount(this, refCount_); }

}  // namespace pontavo
