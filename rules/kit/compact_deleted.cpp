/*
 * Compacts in place: write never passes read, so no record is overwritten before it is read.
 */
#include "compact_deleted.h"

namespace qv {

void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used) {
  EventRecord* write = first;
  for (EventRecord* read = first; read < cursor; ++read) {
    if (read->isDeleted()) {
      used -= 8;
      continue;
    }
    *write++ = *read;
  }
  cursor = write;
}

}  // namespace qv
