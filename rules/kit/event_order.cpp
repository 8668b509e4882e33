#include "event_order.h"

#include <algorithm>

namespace qv {

int EventClass(const EventRecord& record) {
  if (record.status < 0x80) return 3;
  switch (record.data1) {
    case MetaMarker:
      return 0;
    case MetaTempo:
      return 1;
    case MetaEnd:
      return 4;
    default:
      return 2;
  }
}

int CompareEvents(const void* a, const void* b) {
  const auto& x = *static_cast<const EventRecord*>(a);
  const auto& y = *static_cast<const EventRecord*>(b);
  if (x.time() != y.time()) return x.time() < y.time() ? -1 : 1;
  const int cx = EventClass(x), cy = EventClass(y);
  if (cx != cy) return cx < cy ? -1 : 1;
  return 0;
}

void SortEvents(EventRecord* first, size_t count) {
  std::stable_sort(first, first + count,
                   [](const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; });
}

}  // namespace qv
