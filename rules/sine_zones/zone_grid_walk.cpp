/*
 * Binds a zone's curve to a stepped walk and leaves the stepping to StepCurve.
 */
#include "zone_grid_walk.h"

namespace qv {

bool WalkZoneGrid(RuleList& list, const ZoneGridWalk& walk, size_t& visit, int32_t& inForce, int32_t& lastWritten) {
  if (walk.curve.zone.empty() || walk.step <= 0) return true;
  const CurveStepping stepping{walk.kind, walk.channel, walk.from, walk.below, walk.step, StepAtEnd::Yes,
                               walk.visitedValue};
  // Positions count from walk.from, while Apply takes list time, so the start is added back.
  auto shape = [&](int32_t value, int64_t position) { return walk.curve.Apply(value, walk.from + position); };
  return StepCurve(list, stepping, visit, shape, inForce, lastWritten);
}

}  // namespace qv
