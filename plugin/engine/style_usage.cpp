/*
 * Turns a style's usage bytes into the filter's "not in style" flags and into amounts that fit the
 * page's rows.
 */
#include "style_usage.h"

#include <algorithm>

namespace qv {

void MarkFeaturesNotInStyle(const uint8_t (&usage)[kFeatureCount], uint32_t (&notInStyle)[kFeatureCount]) {
  for (int k = 0; k < kFeatureCount; ++k) notInStyle[k] = usage[k] == 0 ? 1 : 0;
}

void SettleRowAmounts(FeatureAmounts& amounts, const uint8_t (&usage)[kFeatureCount]) {
  for (int k = FeatureStartTime; k <= FeatureVariable; ++k) {
    FeaturePair& pair = amounts.pairs[k];
    const bool hasRandom = k != FeatureVariable;
    if (usage[k] != 0) {
      // For example 250 becomes 200 and -5 becomes 0; values already in range stay as they are.
      pair.amount = std::clamp<int16_t>(pair.amount, 0, 200);
      if (hasRandom) pair.random = std::clamp<int16_t>(pair.random, 0, 30);
    } else {
      pair.amount = 100;
      if (hasRandom) pair.random = 20;
    }
  }
}

}  // namespace qv
