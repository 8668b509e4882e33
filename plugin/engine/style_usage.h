#pragma once
// What a style's usage bytes (one per FeatureId, 0 = not used) make of the
// filter's per-feature values.
#include <cstdint>

#include "feature_amounts.h"

namespace qv {

// notInStyle entry k := 1 when the style does not use feature k, else 0.
void MarkFeaturesNotInStyle(const uint8_t (&usage)[kFeatureCount], uint32_t (&notInStyle)[kFeatureCount]);

// The amounts of the page's seven rows (features 1 to 7) as the page shows
// them for a style: a used feature's amount clamped to 0..200 and its random
// to 0..30; an unused one's amount 100 and random 20. The variable feature
// has no random; tempo and the reserved pair have no row and stay.
void SettleRowAmounts(FeatureAmounts& amounts, const uint8_t (&usage)[kFeatureCount]);

}  // namespace qv
