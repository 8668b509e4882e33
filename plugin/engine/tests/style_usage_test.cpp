/*
 * Checks how a style's usage bytes decide which features count as present, and how settling the
 * amounts then clamps the rows in use and gives the unused ones fixed defaults.
 */
#include "style_usage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

void ExpectPair(const FeaturePair& p, int amount, int random, int feature) {
  EXPECT_EQ(p.amount, amount) << "feature " << feature;
  EXPECT_EQ(p.random, random) << "feature " << feature;
}

TEST(StyleUsage, AFeatureWithUsageByteZeroIsNotInTheStyle) {
  const uint8_t usage[kFeatureCount] = {1, 1, 0, 1, 9, 0, 1, 0};
  // Starting from all ones shows that a used feature's mark is actively cleared; the usage of 9
  // counts the same as 1.
  uint32_t notInStyle[kFeatureCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  MarkFeaturesNotInStyle(usage, notInStyle);
  const uint32_t expected[kFeatureCount] = {0, 0, 1, 0, 0, 1, 0, 1};
  for (int k = 0; k < kFeatureCount; ++k) EXPECT_EQ(notInStyle[k], expected[k]) << k;
}

TEST(StyleUsage, UsedRowsAreClampedAndUnusedRowsGetTheDefaults) {
  // Byte k speaks for pair k: pair 1 is in use, so 250 and 40 come down to 200 and 30, while
  // unused pair 2 loses its 7 and 3.
  const uint8_t usage[kFeatureCount] = {0, 1, 0, 1, 1, 0, 1, 0};
  FeatureAmounts amounts{};
  amounts.pairs[0] = {250, 40};  // tempo has no row
  amounts.pairs[1] = {250, 40};
  amounts.pairs[2] = {7, 3};
  amounts.pairs[3] = {-5, -1};
  amounts.pairs[4] = {150, 12};
  amounts.pairs[5] = {0, 0};
  amounts.pairs[6] = {200, 30};
  amounts.pairs[7] = {50, 9};
  amounts.pairs[8] = {1, 1};
  SettleRowAmounts(amounts, usage);
  ExpectPair(amounts.pairs[0], 250, 40, 0);
  ExpectPair(amounts.pairs[1], 200, 30, 1);
  ExpectPair(amounts.pairs[2], 100, 20, 2);
  ExpectPair(amounts.pairs[3], 0, 0, 3);
  ExpectPair(amounts.pairs[4], 150, 12, 4);
  ExpectPair(amounts.pairs[5], 100, 20, 5);
  ExpectPair(amounts.pairs[6], 200, 30, 6);
  ExpectPair(amounts.pairs[7], 100, 9, 7);  // the variable feature has no random
  // No usage byte stands for pair 8, so it must come out as it went in.
  ExpectPair(amounts.pairs[8], 1, 1, 8);
}

TEST(StyleUsage, TheVariableFeatureInUseKeepsItsRandomWhateverItIs) {
  const uint8_t usage[kFeatureCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  FeatureAmounts amounts{};
  // The amount is held to 200, but 77 survives although other rows stop at 30.
  amounts.pairs[7] = {300, 77};
  SettleRowAmounts(amounts, usage);
  ExpectPair(amounts.pairs[7], 200, 77, 7);
}

}  // namespace
}  // namespace qv
