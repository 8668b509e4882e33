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

// v + trunc((c - 100) * s * v / 10000.0): tempo, durations, velocity, expression.
int64_t ApplyPercentCurve(int32_t value, int32_t entry, int32_t strength);
// v + trunc((c - 64) * s / 100.0)
int64_t ApplyPanCurve(int32_t value, int32_t entry, int32_t strength);
// v + trunc(c * s / 100.0)
int64_t ApplyModulationCurve(int32_t value, int32_t entry, int32_t strength);
// v + trunc(s * (c - 256) / 100.0)
int64_t ApplyWheelCurve(int32_t value, int32_t entry, int32_t strength);

// The entry of a curve that runs across a span: trunc(position * 128.0 /
// span), 0..127; an empty span gives 0.
int PhraseCurveIndex(int64_t position, int64_t span);

}  // namespace qv
