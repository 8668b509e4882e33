/*
 * Turns curve entries into new velocities, durations and controller values, each clamped to the
 * range of its kind. The phrase-wide functions pick one entry by the position within the span,
 * while the slot functions look only within one note's share of the curve. LimitToNextNote uses no
 * curve and shortens a duration by what follows in the list.
 */
#include "phrase_curves.h"

namespace qv {

namespace {

// The entry's offset from neutral, moved toward the next entry by how far
// the position lies into the entry's share of the span.
double InterpolatedOffset(const int16_t (&curve)[kCurveLength], int16_t neutral, NoteSlot slot, int64_t position,
                          int64_t span) {
  const int index = SlotCurveIndex(slot, position, span);
  const int32_t width = SlotWidth(slot);
  double offset = curve[index] - neutral;
  // With no more ticks than entries there is nothing to interpolate, and the last entry has no
  // successor to read. Example: 8 notes give a width of 16, so a span of 160 has 10 ticks per
  // entry; position 25 in slot 0 finds index 2, lies 5 ticks into it and moves halfway toward
  // entry 3.
  if (span > width && index < kCurveLength - 1) {
    const double ticksPerEntry = double(span) / width;
    const double into = double(position) - (index - slot.index * width) * ticksPerEntry;
    offset += into * (curve[index + 1] - neutral - offset) / ticksPerEntry;
  }
  return offset;
}

}  // namespace

int32_t CurveVelocity(const ShapingCurve& velocityCurve, int32_t velocity, int64_t position, int64_t span) {
  const int16_t entry = velocityCurve.entries[PhraseCurveIndex(position, span)];
  return Clamp(ApplyPercentCurve(velocity, entry, velocityCurve.strength), kMidiValueRange);
}

int32_t CurveDuration(const ShapingCurve& durationCurve, int32_t duration, int64_t position, int64_t span) {
  const int16_t entry = durationCurve.entries[PhraseCurveIndex(position, span)];
  return Clamp(ApplyPercentCurve(duration, entry, durationCurve.strength), kDurationRange);
}

int32_t LimitToNextNote(const EventRecord* list, size_t note, int32_t duration) {
  const int64_t start = list[note].time();
  const int64_t end = start + duration;
  // Stopping at the first record at or past the note's end relies on the list being in time order.
  for (size_t i = note + 1; !list[i].isEnd() && int64_t(list[i].time()) < end; ++i) {
    if (list[i].isNote()) {
      duration = int32_t(int64_t(list[i].time()) - start);
      break;
    }
  }
  // A following note at the same time cuts the duration to 0, which becomes 1 here.
  return duration < 1 ? 1 : duration;
}

int32_t CurveExpressionSlot(const ShapingCurve& expressionCurve, int32_t value, int64_t position, int64_t span,
                            NoteSlot slot) {
  const double g = InterpolatedOffset(expressionCurve.entries, kPercentNeutral, slot, position, span);
  // The change is proportional to the value: strength 50, value 100 and offset 20 add 50 * 100 *
  // 20 / 10000 = 10.
  const int64_t scaled = int64_t(expressionCurve.strength) * value;
  return Clamp(value + int64_t(TruncToInt(double(scaled) * g / 10000.0)), kMidiValueRange);
}

int32_t CurvePanSlot(const ShapingCurve& panCurve, int32_t value, int64_t position, int64_t span, NoteSlot slot) {
  const int16_t entry = panCurve.entries[SlotCurveIndex(slot, position, span)];
  return Clamp(ApplyPanCurve(value, entry, panCurve.strength), kMidiValueRange);
}

int32_t CurveModulationSlot(const ShapingCurve& modulationCurve, int32_t value, int64_t position, int64_t span,
                            NoteSlot slot) {
  const int16_t entry = modulationCurve.entries[SlotCurveIndex(slot, position, span)];
  return Clamp(ApplyModulationCurve(value, entry, modulationCurve.strength), kMidiValueRange);
}

int32_t CurveWheelSlot(const ShapingCurve& wheelCurve, int32_t value, int64_t position, int64_t span, NoteSlot slot) {
  const double g = InterpolatedOffset(wheelCurve.entries, kWheelNeutral, slot, position, span);
  // Unlike expression, the change does not depend on the value: strength 50 and offset 300 add
  // 150.
  return Clamp(value + int64_t(TruncToInt(double(wheelCurve.strength) * g / 100.0)), kWheelValueRange);
}

}  // namespace qv
