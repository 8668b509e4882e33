#pragma once
// Rule 50: rule 29 without the pan envelope, whose style can bind the
// page's variable feature to its start time, expression or wheel: that
// feature then takes its master amount from the variable slider and its
// randomness from the style.
#include <cstddef>
#include <cstdint>

#include "feature_amounts.h"
#include "per_note_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

#pragma pack(push, 1)
struct K50Params {
  PerNoteParams perNote;      // its pan curve is present and not read
  uint8_t variableTarget[2];  // FeatureId 1, 4 or 5; any other value binds nothing (an odd word)
  uint8_t variableRandom[2];  // the randomness that goes with the variable amount (an odd word)
};
#pragma pack(pop)

static_assert(sizeof(K50Params) == 2087, "the rule 50 block is 2087 bytes");
static_assert(offsetof(K50Params, variableTarget) == 2083);
static_assert(offsetof(K50Params, variableRandom) == 2085);

// The private master table: the filter's, with the bound feature's pair
// replaced.
FeatureAmounts BindK50Target(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom);

int32_t RunK50(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
