/*
 * Accepts a block only if its used bytes are one or more whole records within capacity and the
 * last is an end record.
 */
#include "closed_event_list.h"

#include <cstring>

#include "event_record.h"

namespace qv {

bool IsClosedEventList(const uint8_t* base, int32_t capacity, int32_t used) {
  constexpr int32_t kRecord = int32_t(sizeof(EventRecord));
  if (!base || used < kRecord || used % kRecord != 0 || used > capacity) return false;
  EventRecord last;
  std::memcpy(&last, base + used - kRecord, sizeof last);
  return last.isEnd();
}

}  // namespace qv
