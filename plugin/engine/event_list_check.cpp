/*
 * Bounds the list's capacity by its block, then leaves the rest to IsClosedEventList.
 */
#include "event_list_check.h"

#include "event_list_tidying.h"

namespace qv {

bool IsIntactEventList(const uint8_t* base, size_t blockSize, int32_t capacity, int32_t used) {
  // A negative capacity becomes a huge size_t and fails here.
  return size_t(capacity) <= blockSize && IsClosedEventList(base, capacity, used);
}

}  // namespace qv
