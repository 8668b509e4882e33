#pragma once
// Curve records laid over the span of one note: the stepped envelopes of
// the per-note rules and the single value a region holds under a note.
#include <cstddef>
#include <cstdint>

#include "curve_record_kind.h"
#include "rule_list.h"
#include "stepped_curve.h"

namespace qv {

struct NoteSpan {
  size_t firstAtOnset;  // the first record of the list at the note's time
  int64_t start;        // the note's time
  int64_t length;       // its duration as the rule has made it
  uint8_t channel;      // of the records appended
  int64_t end() const { return start + length; }
};

// After an envelope's steps: when the comparison value differs from
// compareWith, restoreValue is appended at the note's end, unless a record
// of the kind lies there. `from` is where the steps' visit stopped.
bool RestoreAtNoteEnd(RuleList& list, const CurveRecordKind& kind, const NoteSpan& note, size_t from,
                      int32_t compareWith, int32_t restoreValue, int32_t comparison);

// Steps over the note from its onset, every value shape(value, position,
// span) of the record's own or of the value in force; the comparison starts
// at the value in force at the onset, and the value in force at the end,
// the records after the last step included, is restored there. Both values
// are the list's own, as the call received it. false: the list was full and
// is gone.
template <typename Shape>
bool LayNoteEnvelope(RuleList& list, const CurveRecordKind& kind, const NoteSpan& note, int32_t step,
                     int32_t valueAtOnset, int32_t valueAtEnd, Shape&& shape) {
  const CurveStepping stepping{kind, note.channel, note.start, note.end(), step};
  size_t visit = note.firstAtOnset;
  int32_t inForce = valueAtOnset;
  int32_t comparison = valueAtOnset;
  auto noteShape = [&](int32_t value, int64_t position) { return shape(value, position, note.length); };
  return StepCurve(list, stepping, visit, noteShape, inForce, comparison) &&
         RestoreAtNoteEnd(list, kind, note, visit, valueAtEnd, valueAtEnd, comparison);
}

// The same steps with every value drawn from one fixed base, the records
// met overwritten rather than rescaled; the comparison starts at
// comparisonAtOnset (kNothingWritten: the first step writes whatever its
// value), and the base is restored at the end.
template <typename Shape>
bool LayFixedBaseEnvelope(RuleList& list, const CurveRecordKind& kind, const NoteSpan& note, int32_t step,
                          int32_t base, int32_t comparisonAtOnset, Shape&& shape) {
  const CurveStepping stepping{kind, note.channel, note.start, note.end(), step};
  size_t visit = note.firstAtOnset;
  int32_t unused = base;
  int32_t comparison = comparisonAtOnset;
  auto fromBase = [&](int32_t, int64_t position) { return shape(base, position, note.length); };
  return StepCurve(list, stepping, visit, fromBase, unused, comparison) &&
         RestoreAtNoteEnd(list, kind, note, visit, base, base, comparison);
}

// One value changed under the note: the records of the kind at its onset
// and inside it are changed in place, each taking its own value as the
// call received it (in `received`, at the same places as in the list) as
// the base; without one at the onset the changed base is appended there;
// the base is restored at the end unless a record of the kind lies there
// (one it changed at the onset of a note without length does not count).
// false: the list was full and is gone.
template <typename Change>
bool ShapeSingleValue(RuleList& list, const EventRecord* received, const CurveRecordKind& kind, const NoteSpan& note,
                      int32_t valueAtOnset, Change&& change) {
  int32_t base = valueAtOnset;
  int32_t comparison = valueAtOnset;
  auto rescale = [&](size_t i) {
    base = kind.Read(received[i]);
    comparison = change(base);
    kind.Write(list[i], comparison);
  };
  size_t i = note.firstAtOnset;
  bool atOnset = false;
  for (; !list[i].isEnd() && int64_t(list[i].time()) == note.start; ++i) {
    if (!kind.Matches(list[i])) continue;
    rescale(i);
    atOnset = true;
  }
  if (!atOnset && change(base) != comparison) {
    comparison = change(base);
    if (!list.AppendEvent(kind.Make(uint32_t(note.start), note.channel, comparison))) return false;
  }
  for (; !list[i].isEnd() && int64_t(list[i].time()) < note.end(); ++i)
    if (kind.Matches(list[i])) rescale(i);
  if (base == comparison) return true;
  return RestoreCurveValue(list, kind, note.channel, i, note.end(), base, base, comparison);
}

}  // namespace qv
