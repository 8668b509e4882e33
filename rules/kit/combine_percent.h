#pragma once
#include <cstdint>

namespace qv {

// A rule percentage moved toward 100 by an amount: 100 + trunc((percentage -
// 100) * amount / 100.0), clamped to 10..400.
int16_t CombinePercent(int32_t rulePercentage, int32_t amount);

}  // namespace qv
