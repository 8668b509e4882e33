/*
 * Shifts a value by a curve entry scaled by a strength. Results stay 64-bit and unclamped, so the
 * caller must apply the range.
 */
#include "curve_forms.h"

namespace qv {

int64_t ApplyPercentCurve(int32_t value, int32_t entry, int32_t strength) {
  const int64_t product = (int64_t(entry) - kPercentNeutral) * strength * value;
  // Value 120, entry 150 and strength 50 give 300000 / 10000 = 30, so 150.
  return value + int64_t(TruncToInt(double(product) / 10000.0));
}

int64_t ApplyPanCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double((int64_t(entry) - kPanNeutral) * strength) / 100.0));
}

int64_t ApplyModulationCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double(int64_t(entry) * strength) / 100.0));
}

int64_t ApplyWheelCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double(int64_t(strength) * (int64_t(entry) - kWheelNeutral)) / 100.0));
}

int PhraseCurveIndex(int64_t position, int64_t span) {
  if (span <= 0) return 0;
  // Position 480 of 1920 gives entry 32; a position equal to the span gives 128, held at 127.
  return Clamp(TruncToInt(double(position) * 128.0 / double(span)), {0, kCurveLength - 1});
}

}  // namespace qv
