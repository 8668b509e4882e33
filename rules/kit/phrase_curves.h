#pragma once
// The curves of the phrase-pattern family. Velocity and durations run
// across the whole phrase; expression, pan, modulation and wheel run across
// each note, the 128 entries divided into one slot per pattern note.
#include <cstddef>
#include <cstdint>

#include "curve_forms.h"
#include "event_record.h"

namespace qv {

// Slot k of N: entries k * (128 / N) onward, 128 / N of them.
struct NoteSlot {
  int32_t noteCount;  // 1 to 8
  int32_t index;      // 0 to noteCount - 1
};

inline int32_t SlotWidth(NoteSlot slot) { return kCurveLength / slot.noteCount; }

int32_t CurveVelocity(const ShapingCurve& velocityCurve, int32_t velocity, int64_t position, int64_t span);
int32_t CurveDuration(const ShapingCurve& durationCurve, int32_t duration, int64_t position, int64_t span);

// A duration cut back to the onset of the first note (any channel) that
// starts after list[note] and before the note's end; at least 1.
int32_t LimitToNextNote(const EventRecord* list, size_t note, int32_t duration);

// k * p + trunc(p * position / span) with p = 128 / N, 0..127; an empty
// span gives 0. Inline: every slot curve looks it up per record.
inline int SlotCurveIndex(NoteSlot slot, int64_t position, int64_t span) {
  if (span <= 0) return 0;
  const int32_t width = SlotWidth(slot);
  const int64_t within = TruncToInt(double(int64_t(width) * position) / double(span));
  return Clamp(int64_t(slot.index) * width + within, {0, kCurveLength - 1});
}

// Expression and wheel interpolate between the slot's entries when the
// note is longer than the slot; pan and modulation take the entry as it is.
int32_t CurveExpressionSlot(const ShapingCurve& expressionCurve, int32_t value, int64_t position, int64_t span,
                            NoteSlot slot);
int32_t CurvePanSlot(const ShapingCurve& panCurve, int32_t value, int64_t position, int64_t span, NoteSlot slot);
int32_t CurveModulationSlot(const ShapingCurve& modulationCurve, int32_t value, int64_t position, int64_t span,
                            NoteSlot slot);
int32_t CurveWheelSlot(const ShapingCurve& wheelCurve, int32_t value, int64_t position, int64_t span, NoteSlot slot);

}  // namespace qv
