/*
 * Passes a local copy of the caller's parameter block to the shared marker-span shaper.
 */
#include "k1_rule.h"

#include <cstring>

#include "marker_span_shaper.h"

namespace qv {

int32_t RunK1(const RuleCall& call, RuleSeam& seam) {
  K1Params params;
  std::memcpy(&params, call.params, sizeof params);
  return ShapeMarkerSpans(params, *call.masterAmounts, call, seam);
}

}  // namespace qv
