/*
 * Checks the byte layout and channel arithmetic of GradientRows without a screen. The tests ask
 * for a picture of 24-bit rows, then read one row's first pixel through TopDownPixel, which turns
 * a row counted from the top into its place in the bottom-up buffer. What they expect is the start
 * colour plus row times step, held within 0..255 for each channel.
 */
#include "gradient_rows.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Picture row y (0 at the top) of a bottom-up picture, first pixel.
struct Pixel {
  int r, g, b;
};
Pixel TopDownPixel(const std::vector<uint8_t>& rows, int width, int height, int y) {
  // The top row is stored last, so y 0 of a 32-row picture starts 31 strides in. y must lie in
  // 0..height - 1.
  const uint8_t* p = rows.data() + GradientStride(width) * size_t(height - 1 - y);
  // Bytes are stored blue, green, red.
  return Pixel{p[2], p[1], p[0]};
}

TEST(GradientRows, RowsStepFromTheTopColourAtTheTopOfTheBottomUpPicture) {
  struct Case {
    uint32_t colour;
    int step, height, y, expected;
  };
  // Row 31 of the first gradient is 210 - 3 * 31 = 117, or 0x75. Rising from 0xC0 by 2, row 31
  // gives 254 and row 32 would give 256, so it is held at 0xFF.
  for (const Case& c : {Case{0xD2D2D2, -3, 32, 0, 0xD2}, Case{0xD2D2D2, -3, 32, 1, 0xCF}, Case{0xD2D2D2, -3, 32, 2, 0xCC},
                        Case{0xD2D2D2, -3, 32, 31, 0x75}, Case{0xC0C0C0, 2, 40, 31, 0xFE},
                        Case{0xC0C0C0, 2, 40, 32, 0xFF}, Case{0xC0C0C0, 2, 40, 39, 0xFF}}) {
    const auto rows = GradientRows(1, c.height, c.colour, c.step);
    const Pixel p = TopDownPixel(rows, 1, c.height, c.y);
    EXPECT_EQ(p.r, c.expected) << "row " << c.y;
    EXPECT_EQ(p.g, c.expected) << "row " << c.y;
    EXPECT_EQ(p.b, c.expected) << "row " << c.y;
  }
}

TEST(GradientRows, ChannelsStepAndClampEachOnTheirOwn) {
  // faceYellow: C0, C0, 46 stepping by 2; faceGreen's red falls, its green stays clamped.
  const auto yellow = GradientRows(3, 32, 0x46C0C0, 2);
  // The colour's low byte is red and its high byte blue, so 0x46 is the blue start.
  const Pixel bottom = TopDownPixel(yellow, 3, 32, 31);
  EXPECT_EQ(bottom.r, 0xC0 + 62);
  EXPECT_EQ(bottom.b, 0x46 + 62);
  const auto green = GradientRows(2, 32, 0xB4FFB4, -3);
  const Pixel second = TopDownPixel(green, 2, 32, 1);
  EXPECT_EQ(second.r, 0xB1);
  EXPECT_EQ(second.g, 0xFC);
  // Red 1 - 3 would be -2, which must stop at 0 and not wrap.
  const auto fall = GradientRows(1, 4, 0x000001, -3);
  EXPECT_EQ(TopDownPixel(fall, 1, 4, 1).r, 0);
}

TEST(GradientRows, RowsArePaddedToFourBytes) {
  EXPECT_EQ(GradientStride(1), 4u);
  EXPECT_EQ(GradientStride(4), 12u);
  EXPECT_EQ(GradientStride(5), 16u);
  const auto rows = GradientRows(5, 3, 0x102030, 0);
  // Five pixels take 15 bytes, padded to 16, times three rows.
  ASSERT_EQ(rows.size(), 48u);
  EXPECT_EQ(rows[15], 0);  // padding
  EXPECT_EQ(rows[12], 0x10);  // the fifth pixel's blue
  EXPECT_TRUE(GradientRows(0, 32, 0, 1).empty());
}

}  // namespace
}  // namespace qv
