/*
 * Checks the arithmetic behind the two-axis regulator, with no window involved. Values run from 0
 * to 200 with 100 in the middle; the geometry turns them into knob centres, and drags and keys
 * turn input into new values. ApplyRegulatorChange then stores a new pair and tells which axes
 * changed. Y runs against the pixels: a larger value gives a smaller y.
 */
#include "regulator_geometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RegulatorGeometry, AClientOf146Squared) {
  const RegulatorGeometry g = MakeRegulatorGeometry(0, 0, 146, 146);
  EXPECT_EQ(g.innerLeft, 11);
  EXPECT_EQ(g.innerTop, 11);
  EXPECT_EQ(g.innerRight, 134);
  EXPECT_EQ(g.innerBottom, 134);
  EXPECT_EQ(g.centreX, 73);
  EXPECT_EQ(g.centreY, 73);
  // The inner width of 134 - 11 = 123 pixels spread over 200 units gives 0.615 pixels a unit.
  EXPECT_DOUBLE_EQ(g.scaleX, 0.615);
}

TEST(RegulatorGeometry, KnobCentresRoundHalfUpAboveTheCentreAndTruncateBelow) {
  const RegulatorGeometry g = MakeRegulatorGeometry(0, 0, 146, 146);
  struct Case {
    int value, x, y;
  };
  // Half a pixel is added to the offset and the fraction then dropped towards zero. For 200, 61.5
  // becomes 62, giving x 135 and y 11; for 0, -61.5 becomes -61, giving x 12 and y 134. The ends
  // are therefore not mirror images.
  for (const Case& c : {Case{200, 135, 11}, Case{0, 12, 134}, Case{150, 104, 42}, Case{50, 43, 103},
                        Case{100, 73, 73}}) {
    const KnobCentre k = PlaceKnobCentre(g, true, c.value, true, c.value);
    EXPECT_EQ(k.x, c.x) << c.value;
    EXPECT_EQ(k.y, c.y) << c.value;
  }
  // An inactive axis sits at the centre whatever its value, here even at both ends of the range.
  const KnobCentre inactive = PlaceKnobCentre(g, false, 200, false, 0);
  EXPECT_EQ(inactive.x, 73);
  EXPECT_EQ(inactive.y, 73);
}

TEST(RegulatorGeometry, DragsMoveActiveAxesOneUnitPerPixelWithinTheRange) {
  struct Case {
    int value, delta;
    bool active;
    int expected;
  };
  // 198 + 5 stops at 200 and 3 - 5 stops at 0.
  for (const Case& c : {Case{100, 5, true, 105}, Case{198, 5, true, 200}, Case{3, -5, true, 0},
                        Case{100, 5, false, 100}, Case{100, 0, true, 100}})
    EXPECT_EQ(DraggedValue(c.value, c.delta, c.active), c.expected) << c.value << " " << c.delta;
}

TEST(RegulatorGeometry, KeysMoveOnlyActiveAxes) {
  struct Case {
    RegulatorKey key;
    bool xActive, yActive;
    int x, y, newX, newY;
  };
  // Home sets the active axes to 100 and an arrow moves its own axis by one. At 0 or 200 a further
  // step outward leaves the value alone, and an inactive axis keeps its value under every key.
  for (const Case& c : {Case{RegulatorKey::Home, true, false, 7, 9, 100, 9},
                        Case{RegulatorKey::Home, true, true, 7, 9, 100, 100},
                        Case{RegulatorKey::Left, true, true, 0, 5, 0, 5},
                        Case{RegulatorKey::Left, true, true, 10, 5, 9, 5},
                        Case{RegulatorKey::Right, true, true, 200, 5, 200, 5},
                        Case{RegulatorKey::Right, false, true, 10, 5, 10, 5},
                        Case{RegulatorKey::Up, true, true, 10, 200, 10, 200},
                        Case{RegulatorKey::Up, true, true, 10, 5, 10, 6},
                        Case{RegulatorKey::Down, true, true, 10, 0, 10, 0},
                        Case{RegulatorKey::Down, true, false, 10, 5, 10, 5},
                        Case{RegulatorKey::Other, true, true, 10, 5, 10, 5}}) {
    const AxisValues v = KeyedValues(c.key, c.xActive, c.x, c.yActive, c.y);
    EXPECT_EQ(v.x, c.newX);
    EXPECT_EQ(v.y, c.newY);
  }
}

TEST(RegulatorGeometry, TheChangeRuleStoresAndReports) {
  int16_t x = 100, y = 100;
  // The result is a bit set, 1 for X and 2 for Y, so a change on both gives 3 and an unchanged
  // pair 0.
  EXPECT_EQ(ApplyRegulatorChange(&x, &y, 105, 100), 1);
  EXPECT_EQ(ApplyRegulatorChange(&x, &y, 105, 90), 2);
  EXPECT_EQ(ApplyRegulatorChange(&x, &y, 0, 200), 3);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(ApplyRegulatorChange(&x, &y, 0, 200), 0);

  int16_t shared = 100;
  // Both pointers name one variable. X differs from 100, so 103 is stored and the 104 is dropped;
  // in the next call X equals the stored 103, which lets Y's 110 through.
  EXPECT_EQ(ApplyRegulatorChange(&shared, &shared, 103, 104), 1);  // a diagonal move: X wins
  EXPECT_EQ(shared, 103);
  EXPECT_EQ(ApplyRegulatorChange(&shared, &shared, 103, 110), 2);  // a vertical move
  EXPECT_EQ(shared, 110);
  EXPECT_EQ(ApplyRegulatorChange(&shared, &shared, 110, 110), 0);
}

}  // namespace
}  // namespace qv
