#pragma once
// The velocity walks of the sine zones: every note met, of any channel and
// whatever its priority, takes the zone's curve at its own onset. An empty
// zone changes nothing.
#include <cstddef>
#include <cstdint>

#include "rule_list.h"
#include "zone_curve.h"

namespace qv {

// The onsets a walk may shape, both included: the stretch the zones lie
// over, which a zone longer than it would otherwise reach past.
struct OnsetWindow {
  int64_t first;
  int64_t last;
};

// From `from` forward: records before the zone's start are passed, then
// every note whose onset is at most the zone's end and the window's last;
// the end record stops.
void ShapeVelocitiesForward(RuleList& list, size_t from, const ZoneCurve& curve, const OnsetWindow& window);

// From `from` backward, down to the list's first record, while the onset
// is at least the zone's start and the window's first.
void ShapeVelocitiesBackward(RuleList& list, size_t from, const ZoneCurve& curve, const OnsetWindow& window);

}  // namespace qv
