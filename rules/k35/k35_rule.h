#pragma once
// Rule 35: the release shaper whose durations take their master amount from
// the page's variable slider and their randomness from the style.
#include <cstddef>
#include <cstdint>

#include "release_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K35Params {
  ReleaseParams release;
  int16_t reserved;
  int16_t variableRandom;  // the randomness that goes with the variable amount
};

static_assert(sizeof(K35Params) == 26, "the rule 35 block is 26 bytes");
static_assert(offsetof(K35Params, reserved) == 22);
static_assert(offsetof(K35Params, variableRandom) == 24);

int32_t RunK35(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
