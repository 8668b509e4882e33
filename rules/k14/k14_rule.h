#pragma once
// Rule 14: the release shaper on the filter's own master table.
#include <cstdint>

#include "release_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

using K14Params = ReleaseParams;  // 22 bytes

int32_t RunK14(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
