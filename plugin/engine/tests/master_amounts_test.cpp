#include "feature_gating.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The amounts a reset filter holds.
FeatureAmounts DefaultAmounts() {
  FeatureAmounts a{};
  for (int k = 0; k < 7; ++k) a.pairs[k] = {100, 20};
  a.pairs[7] = {100, 1};
  a.pairs[8] = {1, 1};
  return a;
}

void ExpectPair(const FeaturePair& p, int amount, int random, int feature) {
  EXPECT_EQ(p.amount, amount) << "feature " << feature;
  EXPECT_EQ(p.random, random) << "feature " << feature;
}

TEST(FeatureGating, MutedAndUnusedFeaturesActWithNoStrength) {
  const FeatureAmounts user = DefaultAmounts();
  const uint32_t muted[kFeatureCount] = {0, 0, 1, 0, 0, 0, 0, 0};
  const uint32_t notInStyle[kFeatureCount] = {0, 0, 0, 0, 0, 1, 0, 1};
  const FeatureAmounts gated = GateFeatureAmounts(user, muted, notInStyle);
  for (int k : {0, 1, 3, 4, 6}) ExpectPair(gated.pairs[k], 100, 20, k);
  ExpectPair(gated.pairs[2], 0, 0, 2);
  ExpectPair(gated.pairs[5], 0, 0, 5);
  ExpectPair(gated.pairs[7], 0, 1, 7);  // the variable feature keeps its random
  ExpectPair(gated.pairs[8], 1, 1, 8);  // the reserved pair is never touched
}

TEST(FeatureGating, EverythingMutedLeavesOnlyTheVariableRandomAndTheReservedPair) {
  const uint32_t all[kFeatureCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  const uint32_t none[kFeatureCount] = {};
  const FeatureAmounts gated = GateFeatureAmounts(DefaultAmounts(), all, none);
  for (int k = 0; k < 7; ++k) ExpectPair(gated.pairs[k], 0, 0, k);
  ExpectPair(gated.pairs[7], 0, 1, 7);
  ExpectPair(gated.pairs[8], 1, 1, 8);
}

TEST(FeatureGating, TheUsersAmountsSurviveAMutedCall) {
  FeatureAmounts user = DefaultAmounts();
  user.pairs[3] = {150, 25};
  const uint32_t mutedVelocity[kFeatureCount] = {0, 0, 0, 1, 0, 0, 0, 0};
  const uint32_t none[kFeatureCount] = {};
  ExpectPair(GateFeatureAmounts(user, mutedVelocity, none).pairs[3], 0, 0, 3);
  ExpectPair(user.pairs[3], 150, 25, 3);
  // Unmuted again, the next call works with the user's value.
  ExpectPair(GateFeatureAmounts(user, none, none).pairs[3], 150, 25, 3);
}

}  // namespace
}  // namespace qv
