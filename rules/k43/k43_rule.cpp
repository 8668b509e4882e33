/*
 * Binds the variable slider first and only then tests which features act, so a feature bound to a
 * slider at zero without randomness counts as off.
 */
#include "k43_rule.h"

#include <cstring>

#include "bind_variable_feature.h"
#include "phrase_features.h"
#include "phrase_pattern_shaper.h"

namespace qv {

FeatureAmounts BindK43Target(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom) {
  return BindVariableTarget(master, variableTarget, variableRandom,
                            {FeatureTempo, FeatureDurations, FeatureVelocity, FeatureWheel, FeatureModulation});
}

int32_t RunK43(const RuleCall& call, RuleSeam& seam) {
  K43Params params;
  std::memcpy(&params, call.params, sizeof params);
  const FeatureAmounts master = BindK43Target(*call.masterAmounts, params.variableTarget, params.variableRandom);
  PhraseFeatures features = TestPhraseFeatures(params.phrase, master, *call.slotAmounts);
  // Cleared before Any(), so a pan curve in the block can never start the shaper by itself.
  features.pan = false;
  if (!features.Any()) return 1;
  return ShapePhrasePatterns(params.phrase, features, master, *call.slotAmounts, call, seam);
}

}  // namespace qv
