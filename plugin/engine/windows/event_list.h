#pragma once
// The event list one processing call works on. The call holds it apart from
// the filter's own fields, so that a Disconnect or a reset on another thread
// never frees it under the call; the rule modules get its three values by
// address and may replace the block or free it.
#include <windows.h>

#include <cstdint>

namespace qv {

struct EventList {
  HGLOBAL handle = nullptr;  // unlocked between the passes
  int32_t capacity = 0;      // bytes
  int32_t used = 0;          // bytes, end record included
  // The filter's count of released lists when the call took this one: a
  // different count at the end means the filter let go of its list meanwhile.
  uint32_t takenAtRelease = 0;
};

}  // namespace qv
