/*
 * Applies a rule's curves to single values. A position within the span selects an entry, the
 * curve's strength scales its effect, and the result is limited to the range of its value, except
 * for the timing shift. Expression and wheel go through InterpolatedOffset for a smooth slope; the
 * others take the entry as it stands.
 */
#include "per_note_curves.h"

namespace qv {

namespace {

// The entry at the position less the neutral value; between two entries of
// a span longer than the curve, interpolated over w = span / 128 ticks.
double InterpolatedOffset(const ShapingCurve& curve, int16_t neutral, int64_t position, int64_t span) {
  const int i = PhraseCurveIndex(position, span);
  const double here = curve.entries[i] - neutral;
  // Up to 128 ticks no tick falls between two entries, and the last entry has no successor to lean
  // towards.
  if (span <= kCurveLength || i >= kCurveLength - 1) return here;
  const double w = double(span) / kCurveLength;
  const double next = curve.entries[i + 1] - neutral;
  // Span 256 and position 5 give w = 2 and i = 2, so the result lies halfway between entries 2 and
  // 3.
  return here + (double(position) - i * w) * (next - here) / w;
}

int16_t EntryAt(const ShapingCurve& curve, int64_t position, int64_t span) {
  return curve.entries[PhraseCurveIndex(position, span)];
}

}  // namespace

int32_t EnvelopePan(const ShapingCurve& curve, int32_t pan, int64_t position, int64_t span) {
  return Clamp(ApplyPanCurve(pan, EntryAt(curve, position, span), curve.strength), kMidiValueRange);
}

int32_t EnvelopeExpression(const ShapingCurve& curve, int32_t expression, int64_t position, int64_t span) {
  const double g = InterpolatedOffset(curve, kPercentNeutral, position, span);
  // Strength 50, expression 100 and g = 20 add 10.
  return Clamp(expression + int64_t(TruncToInt(double(curve.strength) * expression * g / 10000.0)), kMidiValueRange);
}

int32_t EnvelopeModulation(const ShapingCurve& curve, int32_t modulation, int64_t position, int64_t span) {
  return Clamp(ApplyModulationCurve(modulation, EntryAt(curve, position, span), curve.strength), kMidiValueRange);
}

int32_t EnvelopeWheel(const ShapingCurve& curve, int32_t wheel, int64_t position, int64_t span) {
  const double g = InterpolatedOffset(curve, kWheelNeutral, position, span);
  // The offset does not scale with the wheel value: strength 50 and g = 50 add 25 to any of them.
  return Clamp(wheel + int64_t(TruncToInt(double(curve.strength) * g / 100.0)), kWheelValueRange);
}

int32_t CurveTiming(const ShapingCurve& curve, int64_t position, int64_t span) {
  // The pan form with nothing to add to: an offset from the centre 64.
  return int32_t(ApplyPanCurve(0, EntryAt(curve, position, span), curve.strength));
}

uint16_t CurveDurationPercent(const ShapingCurve& curve, int32_t duration, int64_t position, int64_t span) {
  const double d = duration;
  const double entry = EntryAt(curve, position, span);
  const int32_t shaped = TruncToInt((entry * d / 100.0 - d) * (curve.strength / 100.0) + d);
  // Strengths above 100 can overshoot zero: entry 0, strength 150 and duration 100 come to -50 and
  // give 1.
  if (shaped < 0) return 1;
  return uint16_t(Clamp(shaped, {0, 0xFFFF}));
}

int32_t CurveVelocityNote(const ShapingCurve& curve, int32_t velocity, int64_t position, int64_t span) {
  return Clamp(ApplyPercentCurve(velocity, EntryAt(curve, position, span), curve.strength), kMidiValueRange);
}

}  // namespace qv
