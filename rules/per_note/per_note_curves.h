#pragma once
// The curves the per-note rules lay over one note (value, position within
// the note, the note's span) or across its train of repeated notes. The
// index is trunc(position * 128 / span), 0..127. Expression and wheel are
// interpolated between entries when the span is longer than 128 ticks.
#include <cstdint>

#include "curve_forms.h"

namespace qv {

// Pan 0..127: value + trunc((c - 64) * s / 100).
int32_t EnvelopePan(const ShapingCurve& curve, int32_t pan, int64_t position, int64_t span);
// Expression 0..127: value + trunc(s * value * g / 10000), g the entry less
// 100, interpolated.
int32_t EnvelopeExpression(const ShapingCurve& curve, int32_t expression, int64_t position, int64_t span);
// Modulation 0..127: value + trunc(c * s / 100).
int32_t EnvelopeModulation(const ShapingCurve& curve, int32_t modulation, int64_t position, int64_t span);
// WheelValue -256..255: value + trunc(s * g / 100), g the entry less 256,
// interpolated.
int32_t EnvelopeWheel(const ShapingCurve& curve, int32_t wheel, int64_t position, int64_t span);

// An onset shift in ticks: trunc((c - 64) * s / 100), unclamped.
int32_t CurveTiming(const ShapingCurve& curve, int64_t position, int64_t span);
// trunc((c * d / 100 - d) * (s / 100) + d): a negative result gives 1, 0
// stays 0, and what the 16-bit duration cannot hold gives 65535.
uint16_t CurveDurationPercent(const ShapingCurve& curve, int32_t duration, int64_t position, int64_t span);
// Velocity 0..127 by the percent form.
int32_t CurveVelocityNote(const ShapingCurve& curve, int32_t velocity, int64_t position, int64_t span);

}  // namespace qv
