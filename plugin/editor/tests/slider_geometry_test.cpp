/*
 * Checks the slider's arithmetic without a window, for a width of 240 and mostly the range 0..200.
 */
#include "slider_geometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SliderGeometry, ThumbOfASliderOfWidth240) {
  struct Case {
    int value, left;
  };
  // The thumb has 216 pixels of travel for 200 values and fractions are cut: 199 * 216 / 200 =
  // 214.92 gives 214.
  for (const Case& c : {Case{100, 108}, Case{1, 1}, Case{200, 216}, Case{0, 0}, Case{199, 214}})
    EXPECT_EQ(ThumbLeft(240, c.value, 0, 200), c.left) << c.value;
}

TEST(SliderGeometry, TicksAndTheMiddleLabel) {
  const SliderScale s = MakeSliderScale(240);
  // The order is both ends, middle, quarters. Each x is 11 plus a share of the travel: 11 + 54 =
  // 65, 11 + 108 = 119.
  const int xs[] = {11, 227, 119, 65, 173};
  const bool longs[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.ticks[i].x, xs[i]);
    EXPECT_EQ(s.ticks[i].isLong, longs[i]);
  }
  EXPECT_EQ(s.middleLabelCentre, 119);
}

TEST(SliderGeometry, DragsAndKeysStayInTheRange) {
  EXPECT_EQ(DraggedSliderValue(100, 20, 0, 200), 120);
  EXPECT_EQ(DraggedSliderValue(190, 20, 0, 200), 200);
  EXPECT_EQ(DraggedSliderValue(10, -20, 0, 200), 0);
  EXPECT_EQ(DraggedSliderValue(1000, -5, 0, 200), 200);  // before the first SetValue
  struct Case {
    SliderKey key;
    int value, expected;
  };
  // Home goes to the middle of the range. Other returns the value untouched, even 1000, which lies
  // outside the range.
  for (const Case& c : {Case{SliderKey::Home, 7, 100}, Case{SliderKey::Left, 0, 0}, Case{SliderKey::Left, 9, 8},
                        Case{SliderKey::Right, 200, 200}, Case{SliderKey::Right, 9, 10},
                        Case{SliderKey::Other, 9, 9}, Case{SliderKey::Other, 1000, 1000}})
    EXPECT_EQ(KeyedSliderValue(c.key, c.value, 0, 200), c.expected);
  // An odd range halves downwards: 7 / 2 gives 3.
  EXPECT_EQ(KeyedSliderValue(SliderKey::Home, 0, 0, 7), 3);
}

}  // namespace
}  // namespace qv
