#pragma once
#include <cstddef>

#include "event_record.h"

namespace qv {

// Moves the end record's time up to the latest note end (time + duration)
// or record time among the other count - 1 records, when it lies earlier;
// deleted records do not count. The time is limited to 24 bits rather than
// wrapped, which would put the end in front of the list. Nothing is sorted.
void RaiseEndRecord(EventRecord* list, size_t count, size_t endIndex);

}  // namespace qv
