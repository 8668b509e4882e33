#pragma once
// Rule 43: the phrase-pattern rule without the pan curve, whose style can
// bind the page's variable feature to one of its other features: that
// feature then takes its master amount from the variable slider and its
// randomness from the style.
#include <cstddef>
#include <cstdint>

#include "feature_amounts.h"
#include "phrase_pattern_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K43Params {
  PhrasePatternParams phrase;  // its panCurve is present and not read
  int16_t variableTarget;      // FeatureId 0, 2, 3, 5 or 6; any other value binds nothing
  int16_t variableRandom;      // the randomness that goes with the variable amount
};

static_assert(sizeof(K43Params) == 1892, "the rule 43 block is 1892 bytes");
static_assert(offsetof(K43Params, variableTarget) == 1888);
static_assert(offsetof(K43Params, variableRandom) == 1890);

// The private master table: the filter's, with the variable feature bound
// to variableTarget when the rule lets it be bound there.
FeatureAmounts BindK43Target(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom);

int32_t RunK43(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
