/*
 * Scales a rule's percentage or wheel offset by an amount, and in most forms by a length factor,
 * into a clamped 16-bit result. The forms differ in where they truncate and whether they divide by
 * 100 or multiply by 0.01.
 */
#include "combine_percent.h"

#include "curve_forms.h"
#include "strengths.h"
#include "truncate.h"

namespace qv {

int16_t CombinePercent(int32_t rulePercentage, int32_t amount) {
  return CombinePercentOverLength(rulePercentage, amount, 1.0);
}

int16_t CombinePercentOverLength(int32_t rulePercentage, int32_t amount, double lengthFactor) {
  const int64_t product = (int64_t(rulePercentage) - 100) * amount;
  // 100 is added in 64 bits, so the sum cannot overflow before the clamp. 150 at amount 50 and
  // factor 2.0 gives 100 + 50 = 150.
  return int16_t(
      Clamp(100 + int64_t(TruncToInt(double(product) * lengthFactor / 100.0)), {kStrengthMin, kStrengthMax}));
}

int16_t CombineWheelOffset(int32_t offset, int32_t amount, double lengthFactor) {
  const int64_t product = int64_t(offset) * amount;
  return int16_t(Clamp(TruncToInt(double(product) * lengthFactor / 100.0), kWheelValueRange));
}

int16_t CombinePercentInHundredths(int32_t rulePercentage, int32_t amount, double lengthFactor) {
  const int64_t product = (int64_t(rulePercentage) - 100) * amount;
  // 0.01 has no exact binary form, so a product near a whole number can truncate differently than
  // with / 100.0.
  return int16_t(
      Clamp(100 + int64_t(TruncToInt(double(product) * lengthFactor * 0.01)), {kStrengthMin, kStrengthMax}));
}

int16_t CombineWheelOffsetInHundredths(int32_t offset, int32_t amount, double lengthFactor) {
  const int64_t product = int64_t(offset) * amount;
  return int16_t(Clamp(TruncToInt(double(product) * lengthFactor * 0.01), kWheelValueRange));
}

int16_t CombinePercentTruncatedLast(int32_t rulePercentage, int32_t amount) {
  const int64_t product = (int64_t(rulePercentage) - 100) * amount;
  // 85 at amount 50 gives 92.5, so 92, where CombinePercent gives 100 - 7 = 93.
  return int16_t(Clamp(TruncToInt(double(product) / 100.0 + 100.0), {kStrengthMin, kStrengthMax}));
}

double LengthFactor(int64_t length, uint16_t ticksPerQuarter, bool scaled) {
  if (!scaled || ticksPerQuarter == 0) return 1.0;
  // 960 ticks at 480 per quarter give 0.5.
  return double(length) / (4.0 * ticksPerQuarter);
}

}  // namespace qv
