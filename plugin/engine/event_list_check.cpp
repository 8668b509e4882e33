#include "event_list_check.h"

#include <cstring>

#include "event_record.h"

namespace qv {

bool IsIntactEventList(const uint8_t* base, size_t blockSize, int32_t capacity, int32_t used) {
  constexpr int32_t kRecord = int32_t(sizeof(EventRecord));
  if (!base || used < kRecord || used % kRecord != 0 || used > capacity) return false;
  if (size_t(capacity) > blockSize) return false;
  EventRecord last;
  std::memcpy(&last, base + used - kRecord, sizeof last);
  return last.isEnd();
}

}  // namespace qv
