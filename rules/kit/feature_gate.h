#pragma once
// The gate of every rule: a feature acts only when both amount tables let
// it and the rule's own curve or switch for it is not neutral.
#include <cstdint>

#include "feature_amounts.h"

namespace qv {

inline constexpr int kCurveLength = 128;

// Both tables have the feature's pair on: amount or random non-zero. For
// FeatureVariable, which has no randomness, both amounts must be non-zero.
bool FeaturePairOn(const FeatureAmounts& master, const FeatureAmounts& slot, FeatureId feature);

// Every entry equals the curve kind's neutral value.
bool CurveIsNeutral(const int16_t (&curve)[kCurveLength], int16_t neutral);

}  // namespace qv
