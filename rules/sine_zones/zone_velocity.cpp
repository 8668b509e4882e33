#include "zone_velocity.h"

#include <algorithm>

namespace qv {
namespace {

void ShapeVelocity(EventRecord& record, const ZoneCurve& curve) {
  if (record.isNote()) record.data1 = uint8_t(curve.Apply(record.data1, record.time()));
}

}  // namespace

void ShapeVelocitiesForward(RuleList& list, size_t from, const ZoneCurve& curve, const OnsetWindow& window) {
  if (curve.zone.empty()) return;
  const int64_t last = std::min(curve.zone.end, window.last);
  size_t i = from;
  for (; !list[i].isEnd() && int64_t(list[i].time()) < curve.zone.start; ++i) {
  }
  for (; !list[i].isEnd() && int64_t(list[i].time()) <= last; ++i) ShapeVelocity(list[i], curve);
}

void ShapeVelocitiesBackward(RuleList& list, size_t from, const ZoneCurve& curve, const OnsetWindow& window) {
  if (curve.zone.empty()) return;
  const int64_t first = std::max(curve.zone.start, window.first);
  for (size_t i = from + 1; i-- > 0 && int64_t(list[i].time()) >= first;) ShapeVelocity(list[i], curve);
}

}  // namespace qv
