#pragma once
// The order of the event list: time, then EventClass among equal times.
#include <cstddef>

#include "event_record.h"

namespace qv {

// Rank among records of equal time: 0 marker, 1 tempo, 2 other non-notes
// (controllers, wheel, programs, deleted), 3 note, 4 end.
int EventClass(const EventRecord& record);

// qsort-style comparison over two records: -1, 0 or 1.
int CompareEvents(const void* a, const void* b);

// Sorts count records by CompareEvents. Stable, so that equal records come
// out alike on every platform.
void SortEvents(EventRecord* first, size_t count);

}  // namespace qv
