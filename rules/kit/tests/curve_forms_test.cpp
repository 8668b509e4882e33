/*
 * Pins the integer results of applying curves to note values and tempo, and of converting between
 * musical units and ticks. The curve forms scale an entry's distance from a neutral value by a
 * depth in percent, then truncate toward zero. CurveTempo combines that with the phrase index,
 * which picks the entry for a position. Most expectations sit on a rounding, clamping or
 * empty-input boundary.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "curve_forms.h"
#include "curve_tempo.h"
#include "musical_time.h"
#include "truncate.h"

namespace qv {
namespace {

TEST(CurveForms, PercentCurve) {
  // The change is value * (entry - 100) * depth / 10000, here 100 * 50 * 100 / 10000 = 50. An
  // entry of 100 is neutral at any depth.
  EXPECT_EQ(ApplyPercentCurve(100, 150, 100), 150);
  EXPECT_EQ(ApplyPercentCurve(64, 120, 50), 70);  // 64 + trunc(6.4)
  EXPECT_EQ(ApplyPercentCurve(64, 80, 50), 58);   // 64 + trunc(-6.4)
  EXPECT_EQ(ApplyPercentCurve(64, 100, 400), 64);
}

TEST(CurveForms, PercentCurveProductsDoNotOverflow) {
  // (32767 - 100) * 400 * 30000 = 391 ... e9 passes 32 bits; / 10000 = 39200400.
  EXPECT_EQ(ApplyPercentCurve(30000, 32767, 400), 30000 + 39200400);
  EXPECT_EQ(Clamp(ApplyPercentCurve(30000, 32767, 400), kDurationRange), 0x7FFF);
}

TEST(CurveForms, PanModulationAndWheelCurves) {
  // Pan is neutral at 64, so 32 at half depth adds 16. The wheel curve below is neutral at 256,
  // while a modulation entry is itself the offset.
  EXPECT_EQ(ApplyPanCurve(64, 96, 50), 80);
  EXPECT_EQ(ApplyPanCurve(64, 0, 150), -32);  // the caller clamps to 0
  EXPECT_EQ(ApplyModulationCurve(10, 25, 50), 22);  // 10 + trunc(12.5)
  EXPECT_EQ(ApplyWheelCurve(0, 306, 100), 50);
  EXPECT_EQ(ApplyWheelCurve(0, 206, 50), -25);
  EXPECT_EQ(ApplyWheelCurve(-10, 205, 50), -35);  // -10 + trunc(-25.5)
}

TEST(CurveForms, PhraseCurveIndexRunsAcrossTheSpan) {
  EXPECT_EQ(PhraseCurveIndex(0, 340), 0);
  // The index is position * 128 / span, so the end of the span would give 128, one past the last
  // entry.
  EXPECT_EQ(PhraseCurveIndex(120, 340), 45);   // 45.18
  EXPECT_EQ(PhraseCurveIndex(240, 340), 90);   // 90.35
  EXPECT_EQ(PhraseCurveIndex(340, 340), 127);  // 128 clamped
  EXPECT_EQ(PhraseCurveIndex(-3, 10), 0);
  EXPECT_EQ(PhraseCurveIndex(5, 0), 0);  // an empty span
  EXPECT_EQ(PhraseCurveIndex(0, 0), 0);
}

TEST(CurveForms, TruncationIsLimitedBeforeTheConversion) {
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(TruncToInt(1e300), INT32_MAX);
  EXPECT_EQ(TruncToInt(-1e300), INT32_MIN);
  // NaN has no integer value and converting it would be undefined, so it is mapped to 0.
  EXPECT_EQ(TruncToInt(0.0 / 0.0), 0);
}

TEST(CurveTempo, ShapesTheTempoWithinTenAndTwoHundredFifty) {
  int16_t entries[kCurveLength];
  std::fill(entries, entries + 64, int16_t(110));
  std::fill(entries + 64, entries + kCurveLength, int16_t(50));
  EXPECT_EQ(CurveTempo({entries, 100}, 100, 0, 120), 110);
  // 60 * 128 / 120 = 64 is the first entry of the second half, where the curve drops to 50.
  EXPECT_EQ(CurveTempo({entries, 100}, 100, 60, 120), 50);  // entry 64
  EXPECT_EQ(CurveTempo({entries, 50}, 100, 0, 120), 105);
  EXPECT_EQ(CurveTempo({entries, 100}, 15, 119, 120), 10);  // 15 + trunc(-7.5) = 8, clamped
  std::fill(entries, entries + kCurveLength, int16_t(300));
  EXPECT_EQ(CurveTempo({entries, 100}, 200, 0, 120), 250);  // 600 clamped
  EXPECT_EQ(CurveTempo({entries, 100}, 100, 10, 0), 250);   // an empty span reads entry 0
}

TEST(MusicalTime, BarsStepsAndSixteenths) {
  // The low byte holds the beats and the high byte the power of two of the beat unit: 0x0306 is
  // six beats of 1/8.
  EXPECT_EQ(TicksPerBar(0x0204, 120), 480);  // 4/4
  EXPECT_EQ(TicksPerBar(0x0306, 120), 360);  // 6/8: 60 per beat
  EXPECT_EQ(TicksPerBar(0x0200, 120), 0);    // no beats
  EXPECT_EQ(TicksPerBar(0x0204, 960), int16_t(3840));
  EXPECT_EQ(TicksPerBar(0x0104, 960), int16_t(7680));
  // 76800 does not fit in 16 bits and wraps to 11264.
  EXPECT_EQ(TicksPerBar(0x0004, 4800), int16_t(76800));  // kept as a signed 16-bit number
  EXPECT_EQ(CurveRecordStep(120), 15);
  EXPECT_EQ(CurveRecordStep(8), 1);
  EXPECT_EQ(CurveRecordStep(7), 0);
  // The argument is read as signed 16 bits: 0x8000 is -32768, and an eighth of that is -4096.
  EXPECT_EQ(CurveRecordStep(0x8000), -4096);
  EXPECT_EQ(PositionToTicks(8, 120), 60);
  EXPECT_EQ(PositionToTicks(-1, 120), -7);  // -7.5 toward zero
  // A unit is a sixteenth of the resolution, 7.5 ticks here, so the two conversions differ only
  // for negative fractions.
  EXPECT_EQ(GapToTicks(-1, 120), -8);       // -7.5 rounded down
  EXPECT_EQ(GapToTicks(1, 120), 7);
}

}  // namespace
}  // namespace qv
