#include "pass_events_through.h"

#include "error_code.h"
#include "event_mapping.h"
#include "module_values.h"

namespace qv {

void PassEventsThrough(mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out, int32_t readByBuilder) {
  int32_t count = 0;
  if (FAILED(in->GetCount(&count))) {
    LastErrorCode = ErrorInternalMfx;
    return;
  }
  for (int32_t index = 0; index < count; ++index) {
    mfx::MfxEvent event;
    if (FAILED(in->GetAt(index, &event))) {
      LastErrorCode = ErrorInternalMfx;
      return;
    }
    if (index < readByBuilder && !EntersEventList(event)) continue;
    out->Add(&event);
  }
}

}  // namespace qv
