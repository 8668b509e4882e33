/*
 * Checks the amounts MasterAmounts hands to a processing call, given the user's amounts and two
 * sets of flags. Either flag on a feature takes its amount to 0, and its random too except on pair
 * 7; pair 8 comes through untouched, and so do the user's own amounts.
 */
#include "master_amounts.h"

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

TEST(MasterAmounts, MutedAndUnusedFeaturesActWithNoStrength) {
  const FeatureAmounts user = DefaultAmounts();
  // The two flag arrays overlap nowhere, so each is shown to work alone: index 2 through muted, 5
  // and 7 through notInStyle.
  const uint32_t muted[kFeatureCount] = {0, 0, 1, 0, 0, 0, 0, 0};
  const uint32_t notInStyle[kFeatureCount] = {0, 0, 0, 0, 0, 1, 0, 1};
  const FeatureAmounts master = MasterAmounts(user, muted, notInStyle);
  for (int k : {0, 1, 3, 4, 6}) ExpectPair(master.pairs[k], 100, 20, k);
  ExpectPair(master.pairs[2], 0, 0, 2);
  ExpectPair(master.pairs[5], 0, 0, 5);
  ExpectPair(master.pairs[7], 0, 1, 7);  // the variable feature keeps its random
  ExpectPair(master.pairs[8], 1, 1, 8);  // the reserved pair is never touched
}

TEST(MasterAmounts, EverythingMutedLeavesOnlyTheVariableRandomAndTheReservedPair) {
  const uint32_t all[kFeatureCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  const uint32_t none[kFeatureCount] = {};
  const FeatureAmounts master = MasterAmounts(DefaultAmounts(), all, none);
  for (int k = 0; k < 7; ++k) ExpectPair(master.pairs[k], 0, 0, k);
  ExpectPair(master.pairs[7], 0, 1, 7);
  ExpectPair(master.pairs[8], 1, 1, 8);
}

TEST(MasterAmounts, TheUsersAmountsSurviveAMutedCall) {
  FeatureAmounts user = DefaultAmounts();
  user.pairs[3] = {150, 25};
  const uint32_t mutedVelocity[kFeatureCount] = {0, 0, 0, 1, 0, 0, 0, 0};
  const uint32_t none[kFeatureCount] = {};
  // Had the zeros been written back into user, the checks below would find 0 and 0 instead of 150
  // and 25.
  ExpectPair(MasterAmounts(user, mutedVelocity, none).pairs[3], 0, 0, 3);
  ExpectPair(user.pairs[3], 150, 25, 3);
  // Unmuted again, the next call works with the user's value.
  ExpectPair(MasterAmounts(user, none, none).pairs[3], 150, 25, 3);
}

}  // namespace
}  // namespace qv
