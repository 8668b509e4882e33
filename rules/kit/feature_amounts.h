#pragma once
// Per-feature amounts: the filter's master table and every rule slot's own.
// Shared byte for byte with the rule modules and stored in saved states and
// style files.
#include <cstdint>

namespace qv {

enum FeatureId : int {
  FeatureTempo = 0,
  FeatureStartTime = 1,
  FeatureDurations = 2,
  FeatureVelocity = 3,
  FeatureExpression = 4,
  FeatureWheel = 5,
  FeatureModulation = 6,
  FeatureVariable = 7,  // style-defined; amount only
};
inline constexpr int kFeatureCount = 8;
inline constexpr int kFeaturePairCount = 9;  // the ninth pair is reserved

struct FeaturePair {
  int16_t amount;  // percent, 100 = as the style says
  int16_t random;  // spread of the random strength
};

struct FeatureAmounts {
  FeaturePair pairs[kFeaturePairCount];
};

static_assert(sizeof(FeaturePair) == 4, "FeaturePair is 4 bytes");
static_assert(sizeof(FeatureAmounts) == 36, "FeatureAmounts is 36 bytes");

}  // namespace qv
