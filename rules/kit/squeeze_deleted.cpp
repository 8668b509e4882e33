/*
 * Gives CompactDeleted the address just past the used records; a used of 0 or less makes the range
 * empty.
 */
#include "squeeze_deleted.h"

#include "compact_deleted.h"

namespace qv {

void SqueezeDeleted(EventRecord* list, int32_t& used) {
  EventRecord* end = list + (used > 0 ? used / 8 : 0);
  CompactDeleted(list, end, used);
}

}  // namespace qv
