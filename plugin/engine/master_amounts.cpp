#include "feature_gating.h"

namespace qv {

FeatureAmounts GateFeatureAmounts(const FeatureAmounts& amounts, const uint32_t (&muteFlags)[kFeatureCount],
                                  const uint32_t (&notInStyle)[kFeatureCount]) {
  FeatureAmounts gated = amounts;
  for (int feature = 0; feature < kFeatureCount; ++feature) {
    if (muteFlags[feature] == 0 && notInStyle[feature] == 0) continue;
    gated.pairs[feature].amount = 0;
    if (feature != FeatureVariable) gated.pairs[feature].random = 0;
  }
  return gated;
}

}  // namespace qv
