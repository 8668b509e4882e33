#pragma once
// Rule 41: the marker-span shaper whose style can bind the page's variable
// feature to its tempo or its velocity.
#include <cstddef>
#include <cstdint>

#include "marker_span_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K41Params {
  MarkerSpanParams span;
  int16_t variableTarget;  // FeatureId 0 or 3; any other value binds nothing
  int16_t variableRandom;  // the randomness that goes with the variable amount
};

static_assert(sizeof(K41Params) == 32, "the rule 41 block is 32 bytes");
static_assert(offsetof(K41Params, variableTarget) == 28);
static_assert(offsetof(K41Params, variableRandom) == 30);

int32_t RunK41(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
