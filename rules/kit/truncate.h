#pragma once
// Doubles become integers by truncation toward zero, limited first to what
// an int32 holds, so that no out-of-range or undefined quotient reaches a
// conversion; NaN gives 0.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

// Inline: the rules call it for every record they shape.
inline int32_t TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  return int32_t(std::trunc(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

struct ValueRange {
  int32_t low;
  int32_t high;
};

inline int32_t Clamp(int64_t value, ValueRange range) {
  return int32_t(std::clamp<int64_t>(value, range.low, range.high));
}

}  // namespace qv
