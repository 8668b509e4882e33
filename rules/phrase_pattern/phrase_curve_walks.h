#pragma once
// The curves the phrase-pattern family lays over a phrase or run: tempo
// stepped across it, and the slot curves walked over its notes, each
// restoring the value in force at its end.
#include <cstddef>
#include <cstdint>

#include "curve_forms.h"
#include "curve_record_kind.h"
#include "curve_tempo.h"
#include "musical_time.h"
#include "note_slot_walk.h"
#include "rule_list.h"
#include "stepped_curve.h"

namespace qv {

// The value each kind last wrote, carried from phrase to phrase.
struct CurveComparisons {
  int32_t tempo = kNothingWritten;
  int32_t expression = kNothingWritten;
  int32_t pan = kNothingWritten;
  int32_t modulation = kNothingWritten;
  int32_t wheel = kNothingWritten;
};

// What the curves cover: the records [regionStart, regionEnd) from the
// first record at startTime, the notes' span up to end.
struct CurveStretch {
  size_t regionStart;
  size_t regionEnd;
  int64_t startTime;
  int64_t end;
  uint8_t channel;    // of the records appended
  int32_t noteCount;  // the slot walks' notes
};

// Tempo stepped every quarter / 8 from startTime below end, then the tempo
// in force at the end restored there. false: the list was full and is gone.
bool ShapeTempoAcross(RuleList& list, const CurveStretch& stretch, const ShapingCurve& curve, int32_t tempoAtStart,
                      int32_t tempoAtEnd, uint16_t ticksPerQuarter, int32_t& comparison);

// What the restoring record at the end is compared with: the unscaled value
// last met by the walk (expression) or the value in force at the end (the
// others). The value restored is always the latter.
enum class CompareWith { LastMet, ValueAtEnd };

// Where a slot walk's restore stands: at `at`, unless a record of the kind
// lies there among the records from `after` on that share its time; with
// `value`, the kind's value in force there as the call received it.
struct SlotRestore {
  int64_t at;
  size_t after;
  int32_t value;
};

template <typename SlotShape>
bool WalkSlotsAndRestore(RuleList& list, const CurveStretch& stretch, const CurveRecordKind& kind, int32_t step,
                         int32_t valueAtStart, const SlotRestore& restore, CompareWith compareWith,
                         int32_t& comparison, SlotShape&& shape) {
  const NoteSlotWalk walk{kind, stretch.channel, stretch.regionStart, stretch.regionEnd, stretch.noteCount, step};
  int32_t inForce = valueAtStart;
  if (!WalkNoteSlots(list, walk, shape, inForce, comparison)) return false;
  const int32_t compared = compareWith == CompareWith::LastMet ? inForce : restore.value;
  return RestoreCurveValue(list, kind, stretch.channel, restore.after, restore.at, compared, restore.value,
                           comparison);
}

}  // namespace qv
