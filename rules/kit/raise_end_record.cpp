/*
 * Takes the latest end in one pass, starting from the end record's own time so that it never moves
 * earlier.
 */
#include "raise_end_record.h"

#include <algorithm>
#include <cstdint>

namespace qv {

void RaiseEndRecord(EventRecord* list, size_t count, size_t endIndex) {
  int64_t latest = list[endIndex].time();
  for (size_t i = 0; i < count; ++i) {
    const EventRecord& r = list[i];
    if (i == endIndex || r.isDeleted()) continue;
    // Summed in 64 bits, so the limit below sees the true end.
    latest = std::max<int64_t>(latest, int64_t(r.time()) + (r.isNote() ? r.duration() : 0));
  }
  list[endIndex].setTime(uint32_t(std::min<int64_t>(latest, kLatestRecordTime)));
}

}  // namespace qv
