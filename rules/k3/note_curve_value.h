#pragma once
// The tempo or wheel while one note of a pair run sounds: the records of
// the kind at its onset and within it take the note's value, one is
// appended at the onset when the list has none there, and the unscaled
// value is restored at the note's end, at the onset of a next note that
// starts under it, or at the end record's time, whichever comes first.
#include <cstddef>
#include <cstdint>

#include "curve_record_kind.h"
#include "rule_list.h"

namespace qv {

struct NoteCurveValue {
  CurveRecordKind kind;
  // PercentOfTempo or AddWheelOffset with the note's word.
  int32_t (*shape)(int32_t value, int32_t word);
  int32_t word;
};

// base: the unscaled value the note starts from; the records of the kind
// between the note and the next note make it the next note's base. The
// records appended since the list's appendStart() are looked up at the
// onset (sorted among themselves for it). false: the list was full and
// could not grow; it is gone.
bool ApplyNoteCurveValue(RuleList& list, size_t note, const NoteCurveValue& value, int32_t& base);

}  // namespace qv
