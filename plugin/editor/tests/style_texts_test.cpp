/*
 * Checks the texts shown for number ranges and note lengths, and which folder names are listed as
 * categories.
 */
#include "style_texts.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct RangeCase {
  int16_t low, high;
  const char* text;
};

TEST(StyleTexts, ARangeShowsItsLowEndAloneOrBothEnds) {
  // Equal ends collapse into one number; different ends are joined by three dots, also when one is
  // negative.
  const RangeCase cases[] = {{90, 90, "90"}, {60, 140, "60...140"}, {-5, 3, "-5...3"}, {480, 480, "480"}};
  for (const RangeCase& c : cases) EXPECT_EQ(ShowRangeText(c.low, c.high), c.text) << c.low << " " << c.high;
}

TEST(StyleTexts, NoteLengthsTakeTheNameOfTheFirstThresholdAtOrBelowThem) {
  // 22 is still 1/4T while 21 drops to 1/8. Values below the lowest threshold keep the last name,
  // 1/64T, and ends given high to low are not swapped.
  const RangeCase cases[] = {{120, 30, "1/1...1/4"}, {21, 21, "1/8"},  {0, 0, "1/64T"},    {1500, 1500, "8/1"},
                             {1000, 999, "8/1...7/1"}, {22, 11, "1/4T...1/8T"}, {2, 3, "1/64...1/32T"},
                             {-1, -1, "1/64T"},  {-32768, 4, "1/64T...1/32"}};
  for (const RangeCase& c : cases) EXPECT_EQ(ShowNoteLengthRange(c.low, c.high), c.text) << c.low << " " << c.high;
}

TEST(StyleTexts, FoldersBeginningWithADotAreNoCategories) {
  EXPECT_TRUE(IsListedCategory("Latin"));
  EXPECT_TRUE(IsListedCategory("[Drafts]"));  // listed, refused when picked
  EXPECT_FALSE(IsListedCategory(".hidden"));
  EXPECT_FALSE(IsListedCategory("."));
  EXPECT_FALSE(IsListedCategory(".."));
}

}  // namespace
}  // namespace qv
