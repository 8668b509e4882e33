#pragma once
// The processing call's way out when the events are not processed: the input
// goes to the output unchanged, in input order.
#include "mfx_interfaces.h"

namespace qv {

// Of the first readByBuilder input events, those that never enter the event
// list have already gone to the output and are skipped, so that
// every input event reaches the output once. A queue that cannot be counted
// or read sets LastErrorCode 19 and ends the copy.
void PassEventsThrough(mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out, int32_t readByBuilder);

}  // namespace qv
