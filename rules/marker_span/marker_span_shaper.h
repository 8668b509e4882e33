#pragma once
// The marker-span rules after their binding: every span from a phrase
// marker's switch-off to the next phrase marker (or the list's end) whose
// length lies within the rule's bounds and that holds no protected note
// gets velocity and tempo sine zones, the tempo in force restored after it.
#include <cstdint>

#include "feature_amounts.h"
#include "marker_span_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

// master: the table the rule's gate and strengths read. Result 1 (also
// when nothing acts, with the list not locked), or 0 after a full list.
int32_t ShapeMarkerSpans(const MarkerSpanParams& params, const FeatureAmounts& master, const RuleCall& call,
                         RuleSeam& seam);

}  // namespace qv
