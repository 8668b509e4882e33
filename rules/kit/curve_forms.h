#pragma once
// How a curve entry c applies a strength s to a value v, and the range each
// kind of value is kept in. Products are taken in 64 bits.
#include <cstdint>

#include "feature_gate.h"
#include "truncate.h"

namespace qv {

// A rule's 128-entry curve with the strength drawn for its feature.
struct ShapingCurve {
  const int16_t (&entries)[kCurveLength];
  int32_t strength;
};

inline constexpr int16_t kPercentNeutral = 100;
inline constexpr int16_t kWheelNeutral = 256;
inline constexpr int16_t kPanNeutral = 64;
inline constexpr int16_t kModulationNeutral = 0;

inline constexpr ValueRange kTempoRange{10, 250};
inline constexpr ValueRange kDurationRange{1, 0x7FFF};
inline constexpr ValueRange kMidiValueRange{0, 127};  // velocity, expression, pan, modulation
inline constexpr ValueRange kWheelValueRange{-256, 255};

// The forms below run for every record a rule shapes: defined here, inline.

// v + trunc((c - 100) * s * v / 10000.0): tempo, durations, velocity, expression.
inline int64_t ApplyPercentCurve(int32_t value, int32_t entry, int32_t strength) {
  const int64_t product = (int64_t(entry) - kPercentNeutral) * strength * value;
  return value + int64_t(TruncToInt(double(product) / 10000.0));
}

// v + trunc((c - 64) * s / 100.0)
inline int64_t ApplyPanCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double((int64_t(entry) - kPanNeutral) * strength) / 100.0));
}

// v + trunc(c * s / 100.0)
inline int64_t ApplyModulationCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double(int64_t(entry) * strength) / 100.0));
}

// v + trunc(s * (c - 256) / 100.0)
inline int64_t ApplyWheelCurve(int32_t value, int32_t entry, int32_t strength) {
  return value + int64_t(TruncToInt(double(int64_t(strength) * (int64_t(entry) - kWheelNeutral)) / 100.0));
}

// The entry of a curve that runs across a span: trunc(position * 128.0 /
// span), 0..127; an empty span gives 0.
inline int PhraseCurveIndex(int64_t position, int64_t span) {
  if (span <= 0) return 0;
  return Clamp(TruncToInt(double(position) * 128.0 / double(span)), {0, kCurveLength - 1});
}

}  // namespace qv
