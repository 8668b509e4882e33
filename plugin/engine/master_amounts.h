#pragma once
// The master amounts one processing call hands to the rules: muted features
// and features the style does not use act with no strength.
#include <cstdint>

#include "feature_amounts.h"

namespace qv {

// A copy of the user's amounts with those features zeroed: amount and random
// of the first seven features, the amount only of the variable feature; the
// reserved pair stays. The user's own table is left as it is, so that a
// feature unmuted later finds its amount again and a save keeps it.
FeatureAmounts MasterAmounts(const FeatureAmounts& amounts, const uint32_t (&muteFlags)[kFeatureCount],
                             const uint32_t (&notInStyle)[kFeatureCount]);

}  // namespace qv
