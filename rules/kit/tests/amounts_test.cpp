/*
 * Checks the arithmetic that turns feature tables into effective values: whether a feature is on,
 * how strong it is, and how a percentage or wheel offset is scaled by that strength. Most cases
 * build tables that differ in one pair and compare exact integers, since truncation and clamping
 * are what the rules depend on. Where randomness is involved, a fake seam returns scripted draws
 * and counts them, so both the result and the number of draws consumed are pinned. The last test
 * covers redirecting the variable feature's amount to another feature.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "bind_variable_feature.h"
#include "combine_percent.h"
#include "fake_rule_seam.h"
#include "feature_gate.h"
#include "strengths.h"

namespace qv {
namespace {

// Starts from AmountsOf(0, 0) and sets one pair, so a result can only come from the feature under
// test.
FeatureAmounts With(FeatureId feature, int16_t amount, int16_t random) {
  FeatureAmounts table = qvtest::AmountsOf(0, 0);
  table.pairs[feature] = {amount, random};
  return table;
}

struct GateCase {
  FeaturePair master;
  FeaturePair slot;
  bool on;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// GateCase; a failing case then shows its values instead of raw bytes.
void PrintTo(const GateCase& c, std::ostream* out) {
  *out << "master " << c.master.amount << "," << c.master.random << " slot " << c.slot.amount << "," << c.slot.random;
}

class FeaturePairGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(FeaturePairGate, NeedsBothTablesOn) {
  const GateCase& c = GetParam();
  const FeatureAmounts master = With(FeatureVelocity, c.master.amount, c.master.random);
  const FeatureAmounts slot = With(FeatureVelocity, c.slot.amount, c.slot.random);
  EXPECT_EQ(FeaturePairOn(master, slot, FeatureVelocity), c.on);
}

// A pair counts as on when either its amount or its randomness is nonzero, even a negative one
// such as {0, -3}. Both tables must be on, so {0, 0} in either one switches the feature off.
INSTANTIATE_TEST_SUITE_P(Pairs, FeaturePairGate,
                         ::testing::Values(GateCase{{100, 0}, {100, 0}, true}, GateCase{{0, 5}, {100, 0}, true},
                                           GateCase{{100, 0}, {0, -3}, true}, GateCase{{0, 0}, {100, 20}, false},
                                           GateCase{{100, 20}, {0, 0}, false}));

TEST(FeaturePairGate, TheVariableFeatureNeedsBothAmounts) {
  EXPECT_TRUE(FeaturePairOn(With(FeatureVariable, 50, 0), With(FeatureVariable, 100, 0), FeatureVariable));
  // Randomness does not count for this feature: 20 beside an amount of 0 would turn another
  // feature on, but here it stays off.
  EXPECT_FALSE(FeaturePairOn(With(FeatureVariable, 0, 20), With(FeatureVariable, 100, 20), FeatureVariable));
  EXPECT_FALSE(FeaturePairOn(With(FeatureVariable, 50, 0), With(FeatureVariable, 0, 20), FeatureVariable));
}

TEST(CurveIsNeutral, OneEntryOffNeutralMakesACurve) {
  int16_t curve[kCurveLength];
  std::fill(curve, curve + kCurveLength, int16_t(256));
  EXPECT_TRUE(CurveIsNeutral(curve, 256));
  // The change is a single step at entry 127, so a check that stops early or allows a tolerance
  // would fail.
  curve[127] = 255;
  EXPECT_FALSE(CurveIsNeutral(curve, 256));
}

struct DrawCase {
  FeaturePair master;
  FeaturePair slot;
  int draw;
  int16_t strength;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << "master " << c.master.amount << "," << c.master.random << " slot " << c.slot.amount << "," << c.slot.random
       << " draw " << c.draw;
}

class StrengthDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(StrengthDraw, FollowsTheAmountsAndTheDraw) {
  const DrawCase& c = GetParam();
  qvtest::FakeRuleSeam seam({}, 0);
  seam.Script({c.draw});
  EXPECT_EQ(DrawStrength(With(FeatureTempo, c.master.amount, c.master.random),
                         With(FeatureTempo, c.slot.amount, c.slot.random), FeatureTempo, seam),
            c.strength);
  // One number is consumed even when r is 0. Skipping the draw for a feature without randomness
  // would shift the numbers that later features receive.
  EXPECT_EQ(seam.drawsTaken, 1);
}

// r = min(randoms), x = draw * (2r + 1) / 32767, trunc((slot amount - r + x) * master amount / 100).
INSTANTIATE_TEST_SUITE_P(
    Draws, StrengthDraw,
    ::testing::Values(DrawCase{{100, 0}, {100, 0}, 0, 100},         // r 0: x 0
                      DrawCase{{100, 0}, {100, 0}, 32767, 101},     // r 0: x 1 only at the top draw
                      DrawCase{{100, 20}, {100, 10}, 0, 90},        // r 10: 90 + 0
                      DrawCase{{100, 20}, {100, 10}, 32767, 111},   // 90 + 21
                      DrawCase{{100, 20}, {100, 10}, 16384, 100},   // 90 + trunc(10.5)
                      DrawCase{{50, 20}, {80, 30}, 32767, 50},      // (80 - 20 + 41) * 0.5 = 50.5
                      DrawCase{{0, 5}, {100, 5}, 0, 10},            // master amount 0: the lower clamp
                      DrawCase{{400, 0}, {400, 0}, 0, 400},         // 1600: the upper clamp
                      DrawCase{{100, -3}, {100, 10}, 32767, 98},    // r -3: x = -5
                      DrawCase{{100, -3}, {100, 10}, 0, 103},       // 100 + 3
                      DrawCase{{99, 0}, {15, 0}, 0, 14}));          // 14.85 truncated

TEST(StrengthDraw, TheVariableFeatureTakesNoDraw) {
  qvtest::FakeRuleSeam seam({}, 0);
  // The randomness of 30 in both tables has no effect: 150 * 50 / 100 = 75.
  EXPECT_EQ(VariableStrength(With(FeatureVariable, 50, 30), With(FeatureVariable, 150, 30)), 75);
  EXPECT_EQ(VariableStrength(With(FeatureVariable, 100, 0), With(FeatureVariable, 5, 0)), 10);
  // A negative product, here -100, ends at the lower clamp of 10, just like the 5 in the case
  // before it.
  EXPECT_EQ(VariableStrength(With(FeatureVariable, 100, 0), With(FeatureVariable, -100, 0)), 10);
  EXPECT_EQ(VariableStrength(With(FeatureVariable, 300, 0), With(FeatureVariable, 300, 0)), 400);
  EXPECT_EQ(seam.drawsTaken, 0);
}

struct CombineCase {
  int32_t percentage;
  int32_t amount;
  int16_t result;
};

void PrintTo(const CombineCase& c, std::ostream* out) { *out << c.percentage << "% by " << c.amount; }

class CombinePercentForm : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombinePercentForm, MovesThePercentageTowardOneHundred) {
  EXPECT_EQ(CombinePercent(GetParam().percentage, GetParam().amount), GetParam().result);
}

// The form is 100 + trunc((percentage - 100) * amount / 100), held to 10..400. For 150 by 50 the
// deviation 50 becomes 25, giving 125. A negative amount mirrors the deviation, so 150 by -100
// gives 50, and a percentage of 100 has no deviation for even the largest amount to scale.
INSTANTIATE_TEST_SUITE_P(Forms, CombinePercentForm,
                         ::testing::Values(CombineCase{150, 50, 125}, CombineCase{50, 100, 50},
                                           CombineCase{133, 50, 116},   // 16.5 truncated
                                           CombineCase{67, 50, 84},     // -16.5 truncated toward zero
                                           CombineCase{150, -100, 50}, CombineCase{5, 100, 10},
                                           CombineCase{1000, 100, 400}, CombineCase{32767, 32767, 400},
                                           CombineCase{-32768, 32767, 10}, CombineCase{100, 32767, 100}));

TEST(CombinePercentOverLength, GrowsTheDeviationByTheLengthFactor) {
  // The factor multiplies the already scaled deviation: 50 * 50 / 100 = 25, times 2.0 is 50, so
  // the result is 150. A factor below 1 pulls toward 100 instead, as 80 does in the next case by
  // moving to 90.
  EXPECT_EQ(CombinePercentOverLength(150, 50, 2.0), 150);
  EXPECT_EQ(CombinePercentOverLength(80, 100, 0.5), 90);
  EXPECT_EQ(CombinePercentOverLength(133, 50, 1.0), 116);  // the standard form at factor 1
  EXPECT_EQ(CombinePercentOverLength(50, 100, 8.0), 10);   // -300 held to 10
}

TEST(CombineWheelOffset, ScalesTheOffsetWithinTheWheelsRange) {
  EXPECT_EQ(CombineWheelOffset(20, 100, 1.0), 20);
  // Offsets are centred on 0, so there is no 100 to add back: 3.5 and -3.5 both truncate toward
  // zero.
  EXPECT_EQ(CombineWheelOffset(7, 50, 1.0), 3);
  EXPECT_EQ(CombineWheelOffset(-7, 50, 1.0), -3);
  // The limits are not symmetric: 400 is held to 255, while -400 is held to -256.
  EXPECT_EQ(CombineWheelOffset(200, 100, 2.0), 255);
  EXPECT_EQ(CombineWheelOffset(-200, 100, 2.0), -256);
  EXPECT_EQ(CombineWheelOffset(120, 0, 1.0), 0);
}

// Apart from the first expectation, the inputs repeat ones used above for the plain, length-scaled
// and wheel forms and expect the same results, so the two families must agree at these points.
TEST(CombineInHundredths, ScaleByTheAmountAndTheLengthFactorWithinTheirRanges) {
  EXPECT_EQ(CombinePercentInHundredths(150, 100, 1.0), 150);
  EXPECT_EQ(CombinePercentInHundredths(133, 50, 1.0), 116);   // 16.5 truncated
  EXPECT_EQ(CombinePercentInHundredths(67, 50, 1.0), 84);     // -16.5 truncated toward zero
  EXPECT_EQ(CombinePercentInHundredths(150, 50, 2.0), 150);
  EXPECT_EQ(CombinePercentInHundredths(50, 100, 8.0), 10);    // -300 held to 10
  EXPECT_EQ(CombinePercentInHundredths(32767, 32767, 1.0), 400);
  EXPECT_EQ(CombineWheelOffsetInHundredths(7, 50, 1.0), 3);
  EXPECT_EQ(CombineWheelOffsetInHundredths(-7, 50, 1.0), -3);
  EXPECT_EQ(CombineWheelOffsetInHundredths(200, 100, 2.0), 255);
  EXPECT_EQ(CombineWheelOffsetInHundredths(-200, 100, 2.0), -256);
}

// Here the whole sum is truncated, not just the deviation. For 75 by 50 the sum 87.5 becomes 87,
// whereas truncating -12.5 to -12 first gives 88. Above 100 both orders agree, so the two
// functions are not interchangeable only for percentages that fall below it.
TEST(CombinePercentTruncatedLast, RoundsANegativeDeviationAwayFromOneHundred) {
  EXPECT_EQ(CombinePercentTruncatedLast(75, 50), 87);  // trunc(87.5)
  EXPECT_EQ(CombinePercent(75, 50), 88);               // 100 + trunc(-12.5)
  EXPECT_EQ(CombinePercentTruncatedLast(150, 50), 125);
  EXPECT_EQ(CombinePercentTruncatedLast(0, 200), 10);
  EXPECT_EQ(CombinePercentTruncatedLast(32767, 32767), 400);  // held before it becomes 16 bits
}

TEST(LengthFactor, IsTheLengthInWholeNotesWhenScaled) {
  // A whole note is four times the second argument: 960 / (4 * 120) = 2.0.
  EXPECT_EQ(LengthFactor(960, 120, true), 2.0);
  EXPECT_EQ(LengthFactor(480, 120, true), 1.0);
  EXPECT_EQ(LengthFactor(960, 120, false), 1.0);
  // A zero resolution falls back to the neutral factor 1.0 instead of dividing by zero.
  EXPECT_EQ(LengthFactor(960, 0, true), 1.0);
}

TEST(ChooseStrengthsInOrder, DrawsForTheActingFeaturesInTheOrderGiven) {
  const FeatureAmounts table = qvtest::AmountsOf(100, 10);
  FeatureFlags acting{};
  acting[FeatureTempo] = acting[FeatureModulation] = acting[FeatureVariable] = true;
  qvtest::FakeRuleSeam seam({}, 0);
  // The modulation comes first in the order and takes the 0; the tempo takes the 32767. Swapping
  // them in the list would swap their strengths.
  seam.Script({0, 32767});
  const FeatureStrengths s =
      ChooseStrengthsInOrder(acting, {FeatureModulation, FeatureVariable, FeatureVelocity, FeatureTempo}, table, table,
                             seam);
  // r = 10: the first draw gives 90, the second 111; the variable feature
  // takes 100 * 100 / 100 without a draw, the velocity, not acting, none.
  EXPECT_EQ(s[FeatureModulation], 90);
  EXPECT_EQ(s[FeatureVariable], 100);
  EXPECT_EQ(s[FeatureTempo], 111);
  EXPECT_EQ(s[FeatureVelocity], 0);
  EXPECT_EQ(seam.drawsTaken, 2);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BindVariableTarget, OnlyABindableTargetTakesTheSliderAndTheStylesRandomness) {
  FeatureAmounts master = qvtest::AmountsOf(100, 20);
  master.pairs[FeatureVariable].amount = 35;
  // The target's amount comes from the master's variable pair, 35, and its randomness from the
  // argument, 7, replacing the 100 and 20 it held. The start time is also bindable but is not the
  // target, so it keeps its 100.
  const FeatureAmounts bound = BindVariableTarget(master, FeatureWheel, 7, {FeatureStartTime, FeatureWheel});
  EXPECT_EQ(bound.pairs[FeatureWheel].amount, 35);
  EXPECT_EQ(bound.pairs[FeatureWheel].random, 7);
  EXPECT_EQ(bound.pairs[FeatureStartTime].amount, 100);
  // The tempo is a real feature outside the bindable list, and -1 and 9 match nothing in it; each
  // must leave the table as it was.
  for (int16_t target : {int16_t(FeatureTempo), int16_t(-1), int16_t(9)}) {
    const FeatureAmounts unbound = BindVariableTarget(master, target, 7, {FeatureStartTime, FeatureWheel});
    // The comparison covers the whole table, so a stray write to a pair that no other line checks
    // is caught too.
    EXPECT_EQ(std::memcmp(&unbound, &master, sizeof master), 0) << target;
  }
}

}  // namespace
}  // namespace qv
