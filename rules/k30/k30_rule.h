#pragma once
// Rule 30, the drum analyser: it writes what it finds in the notes on keys
// 16 and above as marker notes on keys 0 to 15, never changing a record,
// and first shows the drum mask against the part when asked to.
#include <cstdint>

#include "k30_params.h"
#include "mask_window.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

int32_t RunK30(const RuleCall& call, RuleSeam& seam, MaskWindow& window);

}  // namespace qv
