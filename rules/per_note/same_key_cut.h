#pragma once
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

// A duration for list[index] no longer than the distance to the next note
// of the same key (any channel) that starts before the note would end:
// the walk goes from the note up to the end record or the first record at
// or after the end. A same-key note at the same time later in the list cuts
// it to 0.
int32_t LimitToNextSameKey(const EventRecord* list, size_t index, int32_t duration);

}  // namespace qv
