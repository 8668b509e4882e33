#pragma once
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

// Ticks from list[index] to the next note after it, or to the end record
// when no note follows; a chord partner at the same time gives 0.
int32_t GapToNextNote(const EventRecord* list, size_t index);

}  // namespace qv
