/*
 * Answers questions about a list's notes and their lengths; both list scans rely on the end record
 * to stop them.
 */
#include "note_queries.h"

#include <algorithm>

namespace qv {

int32_t GapToNextNote(const EventRecord* list, size_t index) {
  size_t next = index + 1;
  while (!list[next].isNote() && !list[next].isEnd()) ++next;
  return int32_t(list[next].time()) - int32_t(list[index].time());
}

uint8_t FirstNoteChannel(const RuleList& list) {
  for (size_t i = 0; !list[i].isEnd(); ++i)
    if (list[i].isNote()) return list[i].channel();
  return 0;
}

uint16_t HeldNoteLength(uint32_t time, int32_t length) {
  const int64_t room = int64_t(kLatestRecordTime) - int64_t(time);
  // At time 0xFFFFF0 a length of 100 becomes 15; a negative length becomes 0.
  return uint16_t(std::clamp<int64_t>(std::min<int64_t>(length, room), 0, 0xFFFF));
}

}  // namespace qv
