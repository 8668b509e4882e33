/*
 * Checks CGradient against real GDI objects: the bitmap it builds, when it keeps or replaces that
 * bitmap, and its fallback to a solid brush. Create takes a colour, a step and a rectangle, and
 * leaves its result in the public fields fillKind, gradientBitmap and solidBrush, which the tests
 * read. TopDownReds copies a bitmap's pixels back through GetDIBits, so the rows are judged by
 * what GDI holds.
 */
#include "gradient.h"

#include <gtest/gtest.h>

#include <vector>

#include "device_context.h"

namespace qv {
namespace {

// The bitmap's rows from the top, first pixel of each, as red.
std::vector<int> TopDownReds(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes GetDIBits deliver the top row first, so index y needs no flipping.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so pixels can be indexed as y * width.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> pixels(size_t(width) * height);
  fw::ClientDC screen(nullptr);
  // GetDIBits returns the number of rows copied; fewer than height would leave zeros in pixels.
  EXPECT_EQ(GetDIBits(screen.get(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS), height);
  std::vector<int> reds;
  for (int y = 0; y < height; ++y) {
    // Each value is laid out as 0x00RRGGBB, the reverse of a COLORREF, so red sits in bits 16 to
    // 23.
    const DWORD p = pixels[size_t(y) * width];
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF) << "row " << y;  // grey: red equals blue
    reds.push_back(int((p >> 16) & 0xFF));
  }
  return reds;
}

TEST(Gradient, TheBitmapReadsBackTopDownFromTheTopColour) {
  struct Case {
    COLORREF colour;
    int step, height, row, expected;
  };
  for (const Case& c : {Case{RGB(0xD2, 0xD2, 0xD2), -3, 32, 0, 0xD2}, Case{RGB(0xD2, 0xD2, 0xD2), -3, 32, 1, 0xCF},
                        Case{RGB(0xD2, 0xD2, 0xD2), -3, 32, 2, 0xCC}, Case{RGB(0xD2, 0xD2, 0xD2), -3, 32, 31, 0x75},
                        Case{RGB(0xC0, 0xC0, 0xC0), 2, 40, 31, 0xFE}, Case{RGB(0xC0, 0xC0, 0xC0), 2, 40, 32, 0xFF},
                        Case{RGB(0xC0, 0xC0, 0xC0), 2, 40, 39, 0xFF}}) {
    // The constructor argument is the highColour flag of the solid fill test below; nonzero lets a
    // nonzero step produce a bitmap.
    CGradient gradient(1);
    ASSERT_TRUE(gradient.Create(c.colour, c.step, RECT{0, 0, 1, c.height}));
    EXPECT_EQ(gradient.fillKind, 2);
    // The same figures as for the plain rows: 210 - 3 * 31 = 0x75 at the bottom, and a rise from
    // 0xC0 by 2 that reaches 0xFF at row 32.
    EXPECT_EQ(TopDownReds(gradient.gradientBitmap, 1, c.height)[size_t(c.row)], c.expected) << "row " << c.row;
  }
}

TEST(Gradient, ASecondAlikeCreateKeepsTheBitmapAndAnotherRebuildsIt) {
  CGradient gradient(1);
  ASSERT_TRUE(gradient.Create(RGB(0xD2, 0xD2, 0xD2), -3, RECT{0, 0, 1, 32}));
  const HBITMAP first = gradient.gradientBitmap;
  EXPECT_TRUE(gradient.Create(RGB(0xD2, 0xD2, 0xD2), -3, RECT{0, 0, 1, 32}));
  EXPECT_EQ(gradient.gradientBitmap, first);
  // Only the step differs here, which is enough to make the kept bitmap unfit.
  EXPECT_TRUE(gradient.Create(RGB(0xD2, 0xD2, 0xD2), -2, RECT{0, 0, 1, 32}));
  // GetObjectType gives 0 for a handle that is no longer a GDI object, so this shows that the old
  // bitmap was deleted when it was replaced.
  EXPECT_EQ(GetObjectType(first), 0u);  // freed
}

TEST(Gradient, StepZeroOrALowColourDisplayGivesASolidFill) {
  struct Case {
    uint32_t highColour;
    int step;
  };
  // Each case has one of the two reasons for a solid fill: step 0 with high colour, then step -3
  // without it. Create returns false for both, yet still leaves a usable brush.
  for (const Case& c : {Case{1, 0}, Case{0, -3}}) {
    CGradient gradient(c.highColour);
    EXPECT_FALSE(gradient.Create(RGB(0xB4, 0xFF, 0xB4), c.step, RECT{0, 0, 1, 32}));
    EXPECT_EQ(gradient.fillKind, 0);
    EXPECT_EQ(gradient.gradientBitmap, nullptr);
    // Asserted because GetObjectA below fills brush only from a real handle.
    ASSERT_NE(gradient.solidBrush, nullptr);
    LOGBRUSH brush;
    GetObjectA(gradient.solidBrush, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(0xB4, 0xFF, 0xB4));
  }
}

TEST(Gradient, ANewOrResetGradientHasNothingMade) {
  CGradient gradient(1);
  EXPECT_EQ(gradient.fillKind, -1);
  EXPECT_EQ(gradient.colour, 0xFFFFFFFFu);
  EXPECT_EQ(gradient.step, -1);
  // Something has to be made first, so that Reset has a fill to discard before the fields are
  // compared with those of a new gradient.
  gradient.Create(RGB(1, 2, 3), 1, RECT{0, 0, 1, 8});
  gradient.Reset();
  EXPECT_EQ(gradient.fillKind, -1);
  EXPECT_EQ(gradient.gradientBitmap, nullptr);
  EXPECT_EQ(gradient.solidBrush, nullptr);
}

}  // namespace
}  // namespace qv
