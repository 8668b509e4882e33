/*
 * Shortens a note's duration to where the next note of its key begins, with a forward scan that
 * stops at the first match.
 */
#include "same_key_cut.h"

#include <algorithm>

namespace qv {

int32_t LimitToNextSameKey(const EventRecord* list, size_t index, int32_t duration) {
  const EventRecord& note = list[index];
  const int64_t start = note.time();
  int64_t end = start + duration;
  for (size_t i = index + 1; !list[i].isEnd() && int64_t(list[i].time()) < end; ++i) {
    if (list[i].isNote() && list[i].status == note.status) {
      end = list[i].time();
      break;
    }
  }
  // A negative duration gives 0.
  return int32_t(std::max<int64_t>(0, end - start));
}

}  // namespace qv
