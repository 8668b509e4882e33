#pragma once
// The order of the event list: time, then EventClass among equal times.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

// Rank among records of equal time, in the order of the sort.
enum class EventRank : uint8_t {
  MarkerSwitch = 0,
  Tempo = 1,
  OtherNonNote = 2,  // controllers, wheel, programs, deleted and any other meta kind
  Note = 3,
  EndRecord = 4,
};

inline EventRank EventClass(const EventRecord& record) {
  if (record.status < 0x80) return EventRank::Note;
  switch (record.data1) {
    case MetaMarker:
      return EventRank::MarkerSwitch;
    case MetaTempo:
      return EventRank::Tempo;
    case MetaEnd:
      return EventRank::EndRecord;
    default:
      return EventRank::OtherNonNote;
  }
}

// qsort-style comparison over two records: -1, 0 or 1.
inline int CompareEvents(const void* a, const void* b) {
  const auto& x = *static_cast<const EventRecord*>(a);
  const auto& y = *static_cast<const EventRecord*>(b);
  if (x.time() != y.time()) return x.time() < y.time() ? -1 : 1;
  const EventRank cx = EventClass(x), cy = EventClass(y);
  if (cx != cy) return cx < cy ? -1 : 1;
  return 0;
}

// Sorts count records by CompareEvents, stable, so that equal records come
// out alike on every platform. scratch has room for SortScratchRecords(count)
// records, or is null: the sort then needs no memory of ours and is slower.
void SortEvents(EventRecord* first, size_t count, EventRecord* scratch);
// The records of scratch a sort of count records works fastest with; 0 for
// lists short enough to sort in place.
size_t SortScratchRecords(size_t count);
// The same sort, its scratch taken from the heap for the time of the sort.
void SortEvents(EventRecord* first, size_t count);

}  // namespace qv
