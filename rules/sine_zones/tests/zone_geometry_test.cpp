/*
 * Checks how percent words turn into zone edges and how a zone's sine curve changes a value. The
 * geometry tests measure short stretches whose edges can be worked out by hand, including lengths
 * that are cut to nothing or come out negative. The curve cases all run over one zone, 0 to 240,
 * and differ in shape, form, target, value and time.
 */
#include <gtest/gtest.h>

#include "curve_forms.h"
#include "zone_curve.h"
#include "zone_geometry.h"

namespace qv {
namespace {

void ExpectZone(const SineZone& zone, int64_t start, int64_t end) {
  EXPECT_EQ(zone.start, start);
  EXPECT_EQ(zone.end, end);
}

TEST(MeasureZones, PlacesTheMiddleInTheRoomItLeavesOrCentredOnItsPosition) {
  // Length 480: fade-in 50 % = 240; width 20 % = 96; fade-out 25 % = 120.
  const ZoneWords words{50, 25, 20, 25};
  // The words are fade-in length, middle position, middle width and fade-out length, in that
  // order.
  const SineZones inRoom = MeasureZones(100, 580, words, MiddlePlacement::InRoom);
  ExpectZone(inRoom.fadeIn, 100, 340);
  // The middle lies wholly inside the fade-in (100 to 340): the zones are measured independently
  // and may overlap.
  ExpectZone(inRoom.middle, 196, 292);  // 100 + trunc(384 * 25 / 100)
  ExpectZone(inRoom.fadeOut, 460, 580);
  const SineZones centred = MeasureZones(100, 580, words, MiddlePlacement::Centred);
  ExpectZone(centred.middle, 172, 268);  // 100 + 120 - 48
}

TEST(MeasureZones, TruncatesEveryPercentOfTheLengthTowardZero) {
  // Length 7: 33 % is 2.31, 50 % of the room 5 is 2.5.
  const SineZones zones = MeasureZones(0, 7, ZoneWords{33, 50, 33, -33}, MiddlePlacement::InRoom);
  ExpectZone(zones.fadeIn, 0, 2);
  ExpectZone(zones.middle, 2, 4);
  // -33 % of 7 is -2.31, cut to -2, so the start is 7 + 2 = 9. Rounding down would give -3 and a
  // start of 10.
  ExpectZone(zones.fadeOut, 9, 7);  // a negative length: empty
  EXPECT_TRUE(zones.fadeOut.empty());
}

TEST(MeasureZones, AZeroWordOrAVeryShortStretchGivesEmptyZones) {
  // The position of 50 alone makes no middle zone; its width of 0 decides.
  const SineZones none = MeasureZones(0, 480, ZoneWords{0, 50, 0, 0}, MiddlePlacement::InRoom);
  EXPECT_TRUE(none.fadeIn.empty());
  EXPECT_TRUE(none.middle.empty());
  EXPECT_TRUE(none.fadeOut.empty());
  const SineZones shortStretch = MeasureZones(10, 11, ZoneWords{50, 50, 50, 50}, MiddlePlacement::InRoom);
  EXPECT_TRUE(shortStretch.fadeIn.empty());  // trunc(0.5) ticks
  EXPECT_TRUE(shortStretch.middle.empty());
  EXPECT_TRUE(shortStretch.fadeOut.empty());
}

struct CurveCase {
  ZoneShape shape;
  ZoneForm form;
  int32_t target;
  int32_t value;
  int64_t time;
  int32_t expected;
};

class ZoneCurveValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ZoneCurveValue, FollowsTheSineFromTheTargetToTheNeutralEdge) {
  const CurveCase& c = GetParam();
  // The range follows the form because it sets the clamp: 400 % of 100 stops at 127, and a wheel
  // value of 200 + 255 at 255.
  const ValueRange range = c.form == ZoneForm::Percent ? kMidiValueRange : kWheelValueRange;
  const ZoneCurve curve{SineZone{c.shape, 0, 240}, c.form, c.target, range};
  // Percent results are cut, not rounded: the middle case at time 60 works out at 64.64 and
  // expects 64.
  EXPECT_EQ(curve.Apply(c.value, c.time), c.expected);
}

// Zone 0..240. sin(pi/4) = 0.70711, sin(pi/8) = 0.38268.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneCurveValue,
    ::testing::Values(CurveCase{ZoneShape::FadeIn, ZoneForm::Percent, 50, 100, 0, 50},
                      CurveCase{ZoneShape::FadeIn, ZoneForm::Percent, 50, 100, 120, 85},  // 1 - 0.29289 * 0.5
                      CurveCase{ZoneShape::FadeIn, ZoneForm::Percent, 50, 100, 240, 100},
                      CurveCase{ZoneShape::FadeOut, ZoneForm::Percent, 50, 100, 240, 50},
                      CurveCase{ZoneShape::FadeOut, ZoneForm::Percent, 50, 100, 60, 96},  // 1 - 0.07612 * 0.5
                      CurveCase{ZoneShape::Middle, ZoneForm::Percent, 50, 100, 120, 50},
                      CurveCase{ZoneShape::Middle, ZoneForm::Percent, 50, 100, 0, 100},
                      CurveCase{ZoneShape::Middle, ZoneForm::Percent, 50, 100, 60, 64},  // 1 - 0.70711 * 0.5
                      CurveCase{ZoneShape::FadeIn, ZoneForm::Percent, 400, 100, 0, 127},  // clamped
                      // The wheel ends on its value: v + trunc(A (1 - s)), v + trunc(A s).
                      CurveCase{ZoneShape::FadeIn, ZoneForm::WheelOffset, 20, 5, 240, 5},
                      CurveCase{ZoneShape::FadeIn, ZoneForm::WheelOffset, 20, 5, 60, 17},  // 5 + trunc(12.35)
                      CurveCase{ZoneShape::Middle, ZoneForm::WheelOffset, -20, 5, 0, 5},
                      CurveCase{ZoneShape::Middle, ZoneForm::WheelOffset, -20, 5, 60, -9},  // 5 - trunc(14.14)
                      CurveCase{ZoneShape::FadeOut, ZoneForm::WheelOffset, 255, 200, 240, 255}));

}  // namespace
}  // namespace qv
