#include "stepped_curve.h"

namespace qv {
namespace {

// Appends the restore unless a record of the kind lies in the window: the
// records from `after` on whose time is `at` (or, upToAt, at most `at`).
bool RestoreUnlessWindowHoldsOne(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after,
                                 int64_t at, bool upToAt, int32_t compareWith, int32_t restoreValue,
                                 int32_t comparison) {
  // A restore the 24-bit times cannot hold is left out.
  if (comparison == compareWith || at > int64_t(kLatestRecordTime)) return true;
  for (size_t i = after; !list[i].isEnd(); ++i) {
    const int64_t time = list[i].time();
    if (time > at || (!upToAt && time != at)) break;
    if (kind.Matches(list[i])) return true;
  }
  return list.AppendEvent(kind.Make(uint32_t(at), channel, restoreValue));
}

}  // namespace

bool RestoreCurveValue(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after, int64_t at,
                       int32_t compareWith, int32_t restoreValue, int32_t comparison) {
  return RestoreUnlessWindowHoldsOne(list, kind, channel, after, at, false, compareWith, restoreValue, comparison);
}

bool RestoreCurveValueAfterWindow(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after,
                                  int64_t at, int32_t compareWith, int32_t restoreValue, int32_t comparison) {
  return RestoreUnlessWindowHoldsOne(list, kind, channel, after, at, true, compareWith, restoreValue, comparison);
}

}  // namespace qv
