/*
 * Checks the two ways rows return to their defaults: TakeStyleStartValues copies a style's start
 * values over the current ones, and ResetRowAmounts restores depths, randoms and mutes. Both have
 * exceptions, so the inputs are filled with values that show which fields were left alone.
 */
#include "row_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv {
namespace {

TEST(RowDefaults, TheStyleStartValuesWithTempoKeptAt120) {
  InitialValues style{};
  style.keepTempo = 0;
  style.keepVelocity = 0;
  style.keepExpression = 1;
  style.keepWheel = 0;
  style.keepModulation = 1;
  style.keepPan = 0;
  // A style tempo of 90 that isn't kept must still come out as kept at 120.
  style.tempo = 90;
  style.velocity = 80;
  style.expression = 70;
  style.pan = 40;
  InitialValues values{};
  // Fills every byte first, so a field the call fails to write shows up as a value no style
  // supplied.
  std::memset(&values, 0x7F, sizeof values);
  TakeStyleStartValues(values, style);
  const uint32_t keeps[] = {values.keepTempo, values.keepVelocity,   values.keepExpression,
                            values.keepWheel, values.keepModulation, values.keepPan};
  const uint32_t expectedKeeps[] = {1, 0, 1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(keeps[i], expectedKeeps[i]) << i;
  EXPECT_EQ(values.tempo, 120);
  EXPECT_EQ(values.velocity, 80);
  EXPECT_EQ(values.expression, 70);
  EXPECT_EQ(values.pan, 40);
}

TEST(RowDefaults, ClearLeavesPairSevensRandomPairEightAndMuteZero) {
  FeatureAmounts amounts;
  // Pair p starts as amount 10 + p and random p, so an untouched pair can be recognised: pair 8
  // must still read 18 and 8.
  for (int p = 0; p < kFeaturePairCount; ++p) amounts.pairs[p] = FeaturePair{int16_t(10 + p), int16_t(p)};
  uint32_t mutes[kFeatureCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  ResetRowAmounts(amounts, mutes);
  for (int p = 0; p <= 6; ++p) {
    EXPECT_EQ(amounts.pairs[p].amount, 100) << p;
    EXPECT_EQ(amounts.pairs[p].random, 20) << p;
  }
  EXPECT_EQ(amounts.pairs[7].amount, 100);
  // The seventh pair gets its depth back but keeps its random.
  EXPECT_EQ(amounts.pairs[7].random, 7);
  EXPECT_EQ(amounts.pairs[8].amount, 18);
  EXPECT_EQ(amounts.pairs[8].random, 8);
  // Entry 0 belongs to no row, so its mute survives the reset.
  EXPECT_EQ(mutes[0], 1u);
  for (int f = 1; f < kFeatureCount; ++f) EXPECT_EQ(mutes[f], 0u) << f;
}

}  // namespace
}  // namespace qv
