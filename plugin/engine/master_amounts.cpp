/*
 * Zeroes a feature in a copy of the amounts when either of its two flags is set.
 */
#include "master_amounts.h"

namespace qv {

FeatureAmounts MasterAmounts(const FeatureAmounts& amounts, const uint32_t (&muteFlags)[kFeatureCount],
                             const uint32_t (&notInStyle)[kFeatureCount]) {
  FeatureAmounts master = amounts;
  for (int feature = 0; feature < kFeatureCount; ++feature) {
    if (muteFlags[feature] == 0 && notInStyle[feature] == 0) continue;
    master.pairs[feature].amount = 0;
    // The variable feature keeps its random value: (100, 1) becomes (0, 1), while (100, 20) of
    // another feature becomes (0, 0).
    if (feature != FeatureVariable) master.pairs[feature].random = 0;
  }
  return master;
}

}  // namespace qv
