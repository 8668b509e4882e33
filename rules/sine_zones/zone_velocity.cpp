/*
 * Rewrites note velocities in place through a zone's curve, walking the list forward or backward
 * in time.
 */
#include "zone_velocity.h"

namespace qv {
namespace {

void ShapeVelocity(EventRecord& record, const ZoneCurve& curve) {
  if (record.isNote()) record.data1 = uint8_t(curve.Apply(record.data1, record.time()));
}

}  // namespace

void ShapeVelocitiesForward(RuleList& list, size_t from, const ZoneCurve& curve) {
  if (curve.zone.empty()) return;
  size_t i = from;
  for (; !list[i].isEnd() && int64_t(list[i].time()) < curve.zone.start; ++i) {
  }
  for (; !list[i].isEnd() && int64_t(list[i].time()) <= curve.zone.end; ++i) ShapeVelocity(list[i], curve);
}

void ShapeVelocitiesBackward(RuleList& list, size_t from, const ZoneCurve& curve) {
  if (curve.zone.empty()) return;
  // The index is unsigned: testing before decrementing visits from first and record 0 last, and
  // stops before a wrapped index is used.
  for (size_t i = from + 1; i-- > 0 && int64_t(list[i].time()) >= curve.zone.start;) ShapeVelocity(list[i], curve);
}

}  // namespace qv
