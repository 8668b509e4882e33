#pragma once
// Rule 17: the phrase-pattern rule with all seven curves (tempo, durations
// and velocity across the phrase; expression, wheel, pan and modulation in
// note slots), legato switches and the priority stamp.
#include <cstdint>

#include "phrase_pattern_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

using K17Params = PhrasePatternParams;  // 1888 bytes

int32_t RunK17(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
