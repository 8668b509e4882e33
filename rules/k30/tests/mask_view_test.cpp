/*
 * Checks the arithmetic behind the mask window without opening one. Records are counted into a
 * histogram of percentages per key, and a frame is turned into a layout of 64 columns and a scale
 * in pixels per percent. That layout is then the input both for reading the mouse and for
 * painting, so an error in it shows up in those tests too. The last tests fix the bytes and the
 * path of K30.dat.
 */
#include "mask_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "k30_params_builder.h"
#include "key_histogram.h"

namespace qv {
namespace {

// Four notes count: key 36 twice gives 2 / 4 = 50 %, keys 38 and 42 give 25 % each. The note on
// key 5 and the controller enter neither the shares nor the total.
TEST(MaskModel, SharesOfThePartsAnalysedNotes) {
  const std::vector<EventRecord> records = {MakeNote(0, 36, 100, 60, 0),   MakeNote(0, 5, 100, 60, 0),
                                            MakeController(0, 0, 7, 90),   MakeNote(120, 36, 100, 60, 0),
                                            MakeNote(240, 38, 100, 60, 0), MakeNote(360, 42, 100, 60, 0),
                                            MakeMeta(480, MetaEnd, 0)};
  KeyHistogram shares;
  // The size less one leaves the closing meta record out of the count.
  EXPECT_EQ(PartKeyShares(records.data(), records.size() - 1, shares), 4);
  KeyHistogram expected{};
  expected[36] = 50, expected[38] = 25, expected[42] = 25;
  // Compares the whole histogram, so keys that were not played must be 0 as well.
  EXPECT_EQ(shares, expected);
}

TEST(MaskModel, LayoutFitsWholeColumnsAndPercentsIntoTheFrame) {
  struct Case {
    ViewFrame frame;
    int columnWidth;
    double scale;
    int viewHeight;
    ViewFrame child;
  };
  // First case: 400 / 64 = 6 pixels per column, 300 / 100 = 3 pixels per percent, and a child of 6
  // * 64 + 2 by 300 + 2. In the third case the 5 pixels beyond 2 * 64 stay unused.
  const Case cases[] = {
      {{10, 20, 400, 300}, 6, 3.0, 300, {10, 20, 386, 302}},
      {{0, 0, 130, 150}, 2, 1.5, 150, {0, 0, 130, 152}},
      {{0, 0, 133, 157}, 2, 1.57, 157, {0, 0, 130, 159}},
      // Narrower than 64 pixels: columns of 1 pixel all the same.
      {{5, 5, 50, 0}, 1, 0.0, 0, {5, 5, 66, 2}},
  };
  for (const Case& c : cases) {
    const MaskLayout layout = LayoutMaskView(c.frame);
    EXPECT_EQ(layout.columnWidth, c.columnWidth) << c.frame.width;
    EXPECT_DOUBLE_EQ(layout.scale, c.scale) << c.frame.height;
    EXPECT_EQ(layout.viewHeight, c.viewHeight) << c.frame.height;
    EXPECT_EQ(layout.child.left, c.child.left);
    EXPECT_EQ(layout.child.top, c.child.top);
    EXPECT_EQ(layout.child.width, c.child.width) << c.frame.width;
    EXPECT_EQ(layout.child.height, c.child.height) << c.frame.height;
  }
}

TEST(MaskModel, ReadsTheKeyAndShareUnderTheMouse) {
  struct Case {
    ViewFrame frame;
    int x;
    int y;
    const char* key;
    const char* percent;
  };
  // x = 78 is column 78 / 6 = 13, key 23 + 13 = 36; one row above the bottom is a third of a
  // percent, cut to 0. Outside the view the key is limited to 0..127, not to the visible 23..86: x
  // = 1000 would give key 189 and reads 127.
  const Case cases[] = {
      {{0, 0, 400, 300}, 0, 150, "23", "50 %"},
      {{0, 0, 400, 300}, 78, 299, "36", "0 %"},
      {{0, 0, 400, 300}, 383, 0, "86", "100 %"},
      {{0, 0, 400, 300}, 1000, -10, "127", "100 %"},
      {{0, 0, 400, 300}, -200, 400, "0", "0 %"},
      // 1.5 pixels per percent: (150 - 100) / 1.5 = 33.3.
      {{0, 0, 130, 150}, 3, 100, "24", "33 %"},
  };
  for (const Case& c : cases) {
    const std::optional<MaskPoint> point = MaskPointFromMouse(LayoutMaskView(c.frame), c.x, c.y);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(MaskKeyText(*point), c.key) << c.x;
    EXPECT_EQ(MaskPercentText(*point), c.percent) << c.y;
  }
  // A view without height has no scale to divide by, so there is no point to report.
  EXPECT_FALSE(MaskPointFromMouse(LayoutMaskView({0, 0, 400, 0}), 10, 0).has_value());
}

TEST(MaskModel, PaintsTheMaskBlueAndThePartsSharesRed) {
  K30Params params = qvtest::QuietK30Params();
  params.maskMin[36] = 40, params.maskMax[36] = 60;
  params.maskMin[90] = 0, params.maskMax[90] = 100;  // right of the last column
  KeyHistogram shares{};
  // Key 20 lies left of the first column, key 23, and must leave no pixels.
  shares[36] = 50, shares[23] = 100, shares[20] = 30;
  // Column width 6, 3 pixels per percent, view 300 high.
  const MaskPainting painting = PaintMask(LayoutMaskView({0, 0, 400, 300}), params, shares);
  std::vector<ColumnLine> mask;
  std::vector<ViewPixel> red;
  for (int x = 0; x < 6; ++x) red.push_back({x, 0});  // key 23 at 100 %
  for (int x = 78; x < 84; ++x) {                     // key 36
    // 60 % is row 300 - 180 = 120 and 40 % is row 300 - 120 = 180; bottom is one past that row.
    mask.push_back({x, 120, 181});
    red.push_back({x, 150});
  }
  // The sizes must agree before the loops may index both lists. The comparison also fixes the
  // order: by column, then by x.
  ASSERT_EQ(painting.mask.size(), mask.size());
  for (size_t i = 0; i < mask.size(); ++i) {
    EXPECT_EQ(painting.mask[i].x, mask[i].x);
    EXPECT_EQ(painting.mask[i].top, mask[i].top);
    EXPECT_EQ(painting.mask[i].bottom, mask[i].bottom);
  }
  ASSERT_EQ(painting.shares.size(), red.size());
  for (size_t i = 0; i < red.size(); ++i) {
    EXPECT_EQ(painting.shares[i].x, red[i].x);
    EXPECT_EQ(painting.shares[i].y, red[i].y);
  }
}

TEST(MaskModel, NonIntegerScalesTruncateEachHeight) {
  K30Params params = qvtest::QuietK30Params();
  params.maskMin[23] = 25, params.maskMax[23] = 75;
  KeyHistogram shares{};
  shares[23] = 33;
  // 1.5 pixels per percent, view 150: 75 -> 112.5, 25 -> 37.5, 33 -> 49.5.
  const MaskPainting painting = PaintMask(LayoutMaskView({0, 0, 64, 150}), params, shares);
  ASSERT_EQ(painting.mask.size(), 1u);
  // The height is cut to 112 before it is subtracted, giving row 38; cutting 150 - 112.5 instead
  // would give 37.
  EXPECT_EQ(painting.mask[0].top, 150 - 112);
  EXPECT_EQ(painting.mask[0].bottom, 150 - 37 + 1);
  ASSERT_EQ(painting.shares.size(), 1u);
  EXPECT_EQ(painting.shares[0].y, 150 - 49);
}

// Each key takes four bytes, lowest first: key 36 starts at 36 * 4 = 144 and key 127 at 508.
TEST(K30Dat, Is128LittleEndianSharesWithTheMarkerKeysZero) {
  KeyHistogram shares{};
  shares[36] = 50, shares[127] = 0x01020304;
  const std::array<uint8_t, kK30DatSize> bytes = K30DatBytes(shares);
  std::array<uint8_t, kK30DatSize> expected{};
  expected[144] = 50;
  expected[508] = 4, expected[509] = 3, expected[510] = 2, expected[511] = 1;
  EXPECT_EQ(bytes, expected);
}

// The path has 15 characters, and the limit counts the terminating zero too: 16 is just enough, 15
// is not.
TEST(K30Dat, LiesBesideTheModuleWhenThePathFits) {
  EXPECT_EQ(K30DatPath("C:\\plug\\K30.DLL", 260), "C:\\plug\\K30.dat");
  EXPECT_EQ(K30DatPath("C:\\plug\\K30.DLL", 16), "C:\\plug\\K30.dat");
  EXPECT_FALSE(K30DatPath("C:\\plug\\K30.DLL", 15).has_value());
}

}  // namespace
}  // namespace qv
