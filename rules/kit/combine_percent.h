#pragma once
#include <cstdint>

namespace qv {

// A rule percentage moved toward 100 by an amount: 100 + trunc((percentage -
// 100) * amount / 100.0), clamped to 10..400.
int16_t CombinePercent(int32_t rulePercentage, int32_t amount);

// The same with the deviation also grown by a length factor: 100 +
// trunc((percentage - 100) * amount * factor / 100.0), clamped to 10..400.
int16_t CombinePercentOverLength(int32_t rulePercentage, int32_t amount, double lengthFactor);

// A wheel offset scaled by an amount and a length factor: trunc(offset *
// amount * factor / 100.0), clamped to -256..255.
int16_t CombineWheelOffset(int32_t offset, int32_t amount, double lengthFactor);

// The 32-bit rule's forms, which multiply by 0.01 instead of dividing by
// 100: 100 + trunc((percentage - 100) * amount * factor * 0.01), clamped to
// 10..400, and trunc(offset * amount * factor * 0.01), clamped to -256..255.
int16_t CombinePercentInHundredths(int32_t rulePercentage, int32_t amount, double lengthFactor);
int16_t CombineWheelOffsetInHundredths(int32_t offset, int32_t amount, double lengthFactor);

// 100 added before the truncation, which then rounds a negative deviation
// away from 100: trunc((percentage - 100) * amount / 100.0 + 100.0), clamped
// to 10..400.
int16_t CombinePercentTruncatedLast(int32_t rulePercentage, int32_t amount);

// length / (4 * ticksPerQuarter) when scaled, else 1; a resolution of 0
// gives 1.
double LengthFactor(int64_t length, uint16_t ticksPerQuarter, bool scaled);

}  // namespace qv
