/*
 * Turns a double into an int32, saturating at both ends.
 */
#include "truncate.h"

#include <cmath>

namespace qv {

int32_t TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  return int32_t(std::trunc(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

}  // namespace qv
