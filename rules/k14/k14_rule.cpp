/*
 * Passes a local copy of the caller's parameter block to the shared release shaper.
 */
#include "k14_rule.h"

#include <cstring>

#include "release_shaper.h"

namespace qv {

int32_t RunK14(const RuleCall& call, RuleSeam& seam) {
  K14Params params;
  std::memcpy(&params, call.params, sizeof params);
  return ShapeReleases(params, *call.masterAmounts, call, seam);
}

}  // namespace qv
