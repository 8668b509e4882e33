#include "stepped_curve.h"

namespace qv {

bool RestoreCurveValue(RuleList& list, const CurveRecordKind& kind, uint8_t channel, size_t after, int64_t at,
                       int32_t compareWith, int32_t restoreValue, int32_t comparison) {
  if (comparison == compareWith) return true;
  for (size_t i = after; !list[i].isEnd() && int64_t(list[i].time()) == at; ++i)
    if (kind.Matches(list[i])) return true;
  return list.AppendEvent(kind.Make(uint32_t(at), channel, restoreValue));
}

}  // namespace qv
