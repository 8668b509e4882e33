#pragma once
// Stepped insertion of curve records over a stretch of the list: the
// records of the kind met on the way are rescaled in place, and between them
// a record is appended at every step whose value differs from the last one
// written for the kind (the comparison value, which the caller carries).
#include <climits>
#include <cstddef>
#include <cstdint>

#include "curve_record_kind.h"
#include "rule_list.h"

namespace qv {

// The comparison value before a kind's first write in a call: no curve
// value equals it, so the first step writes.
inline constexpr int32_t kNothingWritten = INT32_MIN;

// Whether a step at the end record's own time is still taken (the end
// record ends the stepping after it) or the end record ends it before.
enum class StepAtEnd : bool { No = false, Yes = true };

// Whether a visited record of the kind takes its own value into inForce and
// is rescaled from it, or is rescaled from inForce as it came in, which it
// leaves as it is.
enum class VisitedValue : bool { Own = false, Start = true };

struct CurveStepping {
  CurveRecordKind kind;
  uint8_t channel;   // of the records appended
  int64_t from;      // first step; positions are counted from here
  int64_t to;        // steps stay below it
  int32_t step;      // > 0
  StepAtEnd stepAtEnd = StepAtEnd::No;
  VisitedValue visitedValue = VisitedValue::Own;
};

// Steps t = from, from + step, ... while t < to. Before each step every
// record with time <= t from `visit` on is visited in list order: one of the
// kind takes its unscaled value into inForce (see VisitedValue) and is
// rescaled by shape(inForce, its time - from), which becomes the comparison
// value; when it lies at t, nothing is appended at t. Otherwise
// shape(inForce, t - from) is appended at t when it differs from the
// comparison value. Meeting the end record ends the stepping (see
// StepAtEnd). false: the list was full and is gone.
template <typename Shape>
bool StepCurve(RuleList& list, const CurveStepping& stepping, size_t& visit, Shape&& shape, int32_t& inForce,
               int32_t& comparison) {
  for (int64_t t = stepping.from; t < stepping.to; t += stepping.step) {
    bool recordAtStep = false;
    bool endAtStep = false;
    for (; int64_t(list[visit].time()) <= t; ++visit) {
      EventRecord& record = list[visit];
      if (record.isEnd()) {
        if (stepping.stepAtEnd == StepAtEnd::No || int64_t(record.time()) != t) return true;
        endAtStep = true;
        break;
      }
      if (!stepping.kind.Matches(record)) continue;
      if (stepping.visitedValue == VisitedValue::Own) inForce = stepping.kind.Read(record);
      comparison = shape(inForce, int64_t(record.time()) - stepping.from);
      stepping.kind.Write(record, comparison);
      recordAtStep = recordAtStep || int64_t(record.time()) == t;
    }
    if (!recordAtStep) {
      const int32_t value = shape(inForce, t - stepping.from);
      if (value != comparison) {
        comparison = value;
        if (!list.AppendEvent(stepping.kind.Make(uint32_t(t), stepping.channel, value))) return false;
      }
    }
    if (endAtStep) return true;
  }
  return true;
}

// After the steps: when the comparison value differs from compareWith, the
// unscaled value restoreValue is appended at time `at`, unless a record of
// the kind lies there among the records from `after` on that share that
// time, or when `at` lies past kLatestRecordTime. The comparison value stays.
// false: the list was full and is gone.
bool RestoreCurveValue(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after, int64_t at,
                       int32_t compareWith, int32_t restoreValue, int32_t comparison);

// The same, but any record of the kind among the records from `after` on
// with time <= at keeps the restore away.
bool RestoreCurveValueAfterWindow(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after,
                                  int64_t at, int32_t compareWith, int32_t restoreValue, int32_t comparison);

}  // namespace qv
