/*
 * Checks how regulator axes map to rows: which rows a move touched, and whether a regulator shows
 * a given row. The four entries are the X and Y rows of the first regulator, then those of the
 * second.
 */
#include "regulator_rows.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RegulatorRows, MovedAxesNameTheirRowsAndOneRowOnBothAxesOnce) {
  struct Case {
    uint32_t axesRows[4];
    int regulator;
    uint32_t moved;
    int xRow, yRow;
  };
  // Moved bit 1 picks X and bit 2 picks Y. Index 7 reads the second pair, as any nonzero one here
  // does. With {2, 2} both axes moved one row, named only as xRow so that it isn't handled twice.
  for (const Case& c :
       {Case{{1, 2, 5, 4}, 0, 3, 1, 2}, Case{{1, 2, 5, 4}, 0, 1, 1, kNoRow}, Case{{1, 2, 5, 4}, 0, 2, kNoRow, 2},
        Case{{1, 2, 5, 4}, 1, 3, 5, 4}, Case{{1, 2, 5, 4}, 7, 2, kNoRow, 4}, Case{{2, 2, 5, 4}, 0, 3, 2, kNoRow},
        Case{{1, 2, 5, 4}, 0, 0, kNoRow, kNoRow}}) {
    const MovedRows rows = RegulatorMovedRows(c.axesRows, c.regulator, c.moved);
    EXPECT_EQ(rows.xRow, c.xRow) << c.regulator << " " << c.moved;
    EXPECT_EQ(rows.yRow, c.yRow) << c.regulator << " " << c.moved;
  }
}

TEST(RegulatorRows, ARegulatorShowsARowOnEitherAxis) {
  const uint32_t axes[4] = {1, 2, 2, 6};
  EXPECT_TRUE(RegulatorShowsRow(axes, 1, 2));  // both regulators on velocity
  EXPECT_TRUE(RegulatorShowsRow(axes, 0, 2));
  EXPECT_TRUE(RegulatorShowsRow(axes, 1, 6));  // the slider's row
  EXPECT_FALSE(RegulatorShowsRow(axes, 0, 6));
  // kNoRow must not match an axis, so an empty answer from RegulatorMovedRows can be passed on
  // here.
  EXPECT_FALSE(RegulatorShowsRow(axes, 0, kNoRow));
}

}  // namespace
}  // namespace qv
