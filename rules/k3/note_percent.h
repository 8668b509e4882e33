#pragma once
// The pair-run shaper's forms for one note's values: a percent p of a
// duration, velocity or tempo, trunc(value * p * 0.01) kept in the kind's
// range, and a wheel offset added. Products are taken in 64 bits.
#include <cstdint>

#include "curve_forms.h"
#include "truncate.h"

namespace qv {

inline int32_t PercentOf(int32_t value, int32_t percent, ValueRange range) {
  return Clamp(TruncToInt(double(int64_t(value) * percent) * 0.01), range);
}

// Below 1 gives 1, above 0x7FFF gives 0x7FFF.
inline int32_t PercentOfDuration(int32_t duration, int32_t percent) {
  return PercentOf(duration, percent, kDurationRange);
}
inline int32_t PercentOfVelocity(int32_t velocity, int32_t percent) {
  return PercentOf(velocity, percent, kMidiValueRange);
}
inline int32_t PercentOfTempo(int32_t bpm, int32_t percent) { return PercentOf(bpm, percent, kTempoRange); }

inline int32_t AddWheelOffset(int32_t value, int32_t offset) {
  return Clamp(int64_t(value) + offset, kWheelValueRange);
}

}  // namespace qv
