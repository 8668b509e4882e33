#include "k43_rule.h"

#include <cstring>

#include "phrase_features.h"
#include "phrase_pattern_shaper.h"

namespace qv {

FeatureAmounts BindVariableFeature(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom) {
  FeatureAmounts bound = master;
  switch (variableTarget) {
    case FeatureTempo:
    case FeatureDurations:
    case FeatureVelocity:
    case FeatureWheel:
    case FeatureModulation:
      bound.pairs[variableTarget] = FeaturePair{master.pairs[FeatureVariable].amount, variableRandom};
      break;
    default:
      break;
  }
  return bound;
}

int32_t RunK43(const RuleCall& call, RuleSeam& seam) {
  K43Params params;
  std::memcpy(&params, call.params, sizeof params);
  const FeatureAmounts master = BindVariableFeature(*call.masterAmounts, params.variableTarget, params.variableRandom);
  PhraseFeatures features = TestPhraseFeatures(params.phrase, master, *call.slotAmounts);
  features.pan = false;
  if (!features.Any()) return 1;
  return ShapePhrasePatterns(params.phrase, features, master, *call.slotAmounts, call, seam);
}

}  // namespace qv
