/*
 * Scans the list for the value a zone starts from and for the index where its records begin.
 */
#include "value_before_zone.h"

namespace qv {

int32_t ValueBeforeZone(const RuleList& list, size_t from, int64_t before, const CurveRecordKind& kind,
                        int32_t fallBack, AppendedCurveRecords& appended) {
  int32_t value = fallBack;
  int64_t foundAt = 0;
  for (size_t i = from; !list[i].isEnd() && int64_t(list[i].time()) < before; ++i) {
    if (!kind.Matches(list[i])) continue;
    value = kind.Read(list[i]);
    foundAt = list[i].time();
  }
  appended.CatchUp(list);
  // On equal times the list's record wins; with none found, foundAt stays 0, so an appended record
  // at time 0 loses to fallBack.
  return appended.any() && appended.time() > foundAt ? appended.value() : value;
}

size_t FirstRecordFrom(const RuleList& list, size_t from, int64_t at) {
  size_t i = from;
  while (!list[i].isEnd() && int64_t(list[i].time()) < at) ++i;
  return i;
}

}  // namespace qv
