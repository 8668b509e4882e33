/*
 * Copies the parameter block, tests which features can act, and returns 1 without seeding or
 * locking when none can; otherwise the shared phrase-pattern shaper runs.
 */
#include "k17_rule.h"

#include <cstring>

#include "phrase_features.h"
#include "phrase_pattern_shaper.h"

namespace qv {

int32_t RunK17(const RuleCall& call, RuleSeam& seam) {
  K17Params params;
  std::memcpy(&params, call.params, sizeof params);
  const PhraseFeatures features = TestPhraseFeatures(params, *call.masterAmounts, *call.slotAmounts);
  if (!features.Any()) return 1;
  return ShapePhrasePatterns(params, features, *call.masterAmounts, *call.slotAmounts, call, seam);
}

}  // namespace qv
