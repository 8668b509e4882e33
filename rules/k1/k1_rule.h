#pragma once
// Rule 1: the marker-span shaper on the filter's own master table.
#include <cstdint>

#include "marker_span_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

using K1Params = MarkerSpanParams;  // 28 bytes

int32_t RunK1(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
