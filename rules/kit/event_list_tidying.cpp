/*
 * Checks that a list ends in its end record and tidies it after edits, by raising the end time and
 * squeezing out deleted records. The squeezes all share one in-place walk, which keeps the order
 * of the survivors.
 */
#include "event_list_tidying.h"

#include <algorithm>
#include <cstring>

namespace qv {

bool IsClosedEventList(const uint8_t* base, int32_t capacity, int32_t used) {
  constexpr int32_t kRecord = int32_t(sizeof(EventRecord));
  if (!base || used < kRecord || used % kRecord != 0 || used > capacity) return false;
  EventRecord last;
  std::memcpy(&last, base + used - kRecord, sizeof last);
  return last.isEnd();
}

void RaiseEndRecord(EventRecord* list, size_t count, size_t endIndex) {
  // Starting from the end's own time means it can only move later, unless the limit applies.
  int64_t latest = list[endIndex].time();
  for (size_t i = 0; i < count; ++i) {
    const EventRecord& r = list[i];
    if (i == endIndex || r.isDeleted()) continue;
    latest = std::max<int64_t>(latest, int64_t(r.time()) + (r.isNote() ? r.duration() : 0));
  }
  list[endIndex].setTime(uint32_t(std::min<int64_t>(latest, kLatestRecordTime)));
}

void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used, EventRecord*& mark) {
  EventRecord* const markIn = mark;
  EventRecord* write = first;
  for (EventRecord* read = first; read < cursor; ++read) {
    // Compared with the incoming mark, since mark itself changes here. With A, deleted, B and the
    // mark on B, it ends at first + 1.
    if (read == markIn) mark = write;
    if (read->isDeleted()) {
      used -= 8;
      continue;
    }
    *write++ = *read;
  }
  if (markIn == cursor) mark = write;
  cursor = write;
}

void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used) {
  EventRecord* mark = cursor;
  CompactDeleted(first, cursor, used, mark);
}

void SqueezeDeleted(EventRecord* list, int32_t& used) {
  EventRecord* end = list + (used > 0 ? used / 8 : 0);
  CompactDeleted(list, end, used);
}

}  // namespace qv
