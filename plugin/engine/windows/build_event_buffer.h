#pragma once
// Turns a span's input queue into the call's event list: one record per
// event the list holds, sorted, closed by the end record. Every other event
// goes to the output queue at once, unchanged.
#include <cstdint>

#include "error_code.h"
#include "event_list.h"
#include "mfx_interfaces.h"

namespace qv {

struct BuildResult {
  ErrorCode error = ErrorNone;  // of a failed build; ErrorNone when the list stands
  // False when an event lies outside the list's 24-bit times (before 0 or at
  // 2^24 ticks and later, a note's end included): nothing was built, the span
  // is to pass through whole. Not a failure.
  bool fits = true;
  // Input events read before the build ended; those that never enter the
  // list have gone to the output already.
  int32_t eventsRead = 0;
};

// Frees the list's previous block and builds a new one. A failed first
// allocation is shown ("No memory") as well as reported; a failed growth
// leaves no block. The list is unlocked when the builder returns; its used
// size is 0 unless the list stands. inputPort and markerChannel take the
// port of the last note and the channel of the last marker controller read.
BuildResult BuildEventBuffer(EventList& list, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out,
                             uint8_t markerController, uint8_t& inputPort, uint8_t& markerChannel);

}  // namespace qv
