#pragma once
// The phrase-pattern rule after its gate: every phrase the search finds is
// measured, given its strengths and shaped by the curves of the acting
// features, in the order velocity, durations, legato, tempo, expression,
// pan, modulation, wheel, then stamped with the rule's level.
#include <cstdint>

#include "feature_amounts.h"
#include "phrase_features.h"
#include "phrase_pattern_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

// features: what the rule's own gate let through (at least one). master:
// the table its gate and strengths read. Curves whose records cannot step
// (a resolution below 8 ticks for tempo, pan and modulation, an envelope
// step of 0 or less for expression and wheel) are left out, and a search
// that cannot run (see PhraseSearchCanRun) skips the rule: result 1 with the
// list untouched. Otherwise the frame's result: 1, or 0 after a full list.
// Curves whose records cannot step are left out rather than stepping by 0:
// tempo, pan and modulation below 8 ticks per quarter, expression and wheel
// at an envelope step of 0 or less, expression without a controller number
// a record can carry.
PhraseFeatures RunnableFeatures(PhraseFeatures features, int16_t envelopeStep, const RuleCall& call);

int32_t ShapePhrasePatterns(const PhrasePatternParams& params, PhraseFeatures features, const FeatureAmounts& master,
                            const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam);

}  // namespace qv
