#pragma once
// The adapter's sums over the host's int32 times and counts, computed in
// 64 bits: the exact result where it fits an int32, else the nearest int32,
// so that a loop ending past the last time ends at it and a count from 1
// of the least int32 stays the least.
#include <cstdint>

namespace pontavo {

inline int32_t NearestInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

// The end of a loop of `length` ticks from `time`.
inline int32_t LoopEnd(int32_t time, int32_t length) { return NearestInt32(int64_t(time) + length); }

// A measure or beat counted from 1 as the host counts it, from 0, and back.
inline int32_t CountedFromZero(int32_t fromOne) { return NearestInt32(int64_t(fromOne) - 1); }
inline int32_t CountedFromOne(int32_t fromZero) { return NearestInt32(int64_t(fromZero) + 1); }

}  // namespace pontavo
