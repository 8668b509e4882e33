/*
 * Copies the parameter block, gives durations the variable slider's amount with the style's
 * randomness, and hands the result to the shared release shaper.
 */
#include "k35_rule.h"

#include <cstring>

#include "bind_variable_feature.h"
#include "release_shaper.h"

namespace qv {

int32_t RunK35(const RuleCall& call, RuleSeam& seam) {
  K35Params params;
  std::memcpy(&params, call.params, sizeof params);
  const FeatureAmounts master = BindVariableFeature(*call.masterAmounts, FeatureDurations, params.variableRandom);
  return ShapeReleases(params.release, master, call, seam);
}

}  // namespace qv
