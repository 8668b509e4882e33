#pragma once
// The release rules after their binding: the list is cut into segments at
// marker switch-offs or at release points computed from a time window;
// towards each segment's end the notes still sounding are cut back to the
// release point, the expression fades to its percent and the wheel moves by
// its offset along quarter sines, both put back after the segment.
#include <cstdint>

#include "feature_amounts.h"
#include "release_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

// master: the table the rule's gate and strengths read. Result 1 (also
// when nothing acts, with the list not locked), or 0 after a full list.
int32_t ShapeReleases(const ReleaseParams& params, const FeatureAmounts& master, const RuleCall& call,
                      RuleSeam& seam);

}  // namespace qv
