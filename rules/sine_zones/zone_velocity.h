#pragma once
// The velocity walks of the sine zones: every note met, of any channel and
// whatever its priority, takes the zone's curve at its own onset. An empty
// zone changes nothing.
#include <cstddef>

#include "rule_list.h"
#include "zone_curve.h"

namespace qv {

// From `from` forward: records before the zone's start are passed, then
// every note whose onset is at most the zone's end; the end record stops.
void ShapeVelocitiesForward(RuleList& list, size_t from, const ZoneCurve& curve);

// From `from` backward, down to the list's first record, while the onset
// is at least the zone's start.
void ShapeVelocitiesBackward(RuleList& list, size_t from, const ZoneCurve& curve);

}  // namespace qv
