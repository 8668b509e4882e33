#pragma once
// The tempo, wheel and controller walks of the sine zones: a grid of points
// from the walk's start in steps of the grid step, with the records of the
// kind met on the way rescaled in place and the zone's curve appended
// between them (see StepCurve). The end record ends the walk, though a
// point at its own time is still written.
#include <cstddef>
#include <cstdint>

#include "curve_record_kind.h"
#include "rule_list.h"
#include "stepped_curve.h"
#include "zone_curve.h"

namespace qv {

struct ZoneGridWalk {
  CurveRecordKind kind;
  uint8_t channel;   // of the records appended
  ZoneCurve curve;
  int64_t from;      // the first grid point
  int64_t below;     // grid points stay below it
  int32_t step;      // 0 or less: the walk is skipped
  VisitedValue visitedValue = VisitedValue::Own;
};

// visit: the first record the walk may visit; inForce: the unscaled value
// before the walk; lastWritten: what the appends compare with. An empty
// zone is skipped. false: the list was full and is gone.
bool WalkZoneGrid(RuleList& list, const ZoneGridWalk& walk, size_t& visit, int32_t& inForce, int32_t& lastWritten);

}  // namespace qv
