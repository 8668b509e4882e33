/*
 * Copies the parameter block and runs the marker-span shaper with a private master table, in which
 * tempo or velocity may carry the variable slider's amount.
 */
#include "k41_rule.h"

#include <cstring>

#include "bind_variable_feature.h"
#include "marker_span_shaper.h"

namespace qv {

int32_t RunK41(const RuleCall& call, RuleSeam& seam) {
  K41Params params;
  std::memcpy(&params, call.params, sizeof params);
  const FeatureAmounts master = BindVariableTarget(*call.masterAmounts, params.variableTarget, params.variableRandom,
                                                  {FeatureTempo, FeatureVelocity});
  return ShapeMarkerSpans(params.span, master, call, seam);
}

}  // namespace qv
