/*
 * Looks forward from the record after index, so index must lie before the end record.
 */
#include "gap_to_next_note.h"

namespace qv {

int32_t GapToNextNote(const EventRecord* list, size_t index) {
  size_t next = index + 1;
  while (!list[next].isNote() && !list[next].isEnd()) ++next;
  return int32_t(list[next].time()) - int32_t(list[index].time());
}

}  // namespace qv
