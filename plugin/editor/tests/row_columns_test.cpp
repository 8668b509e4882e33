/*
 * Checks what a click on a column heading does to all rows of that column: random, depth, mute and
 * initial value. RandomColumn and DepthColumn write through the view of a Rows and return whether
 * a value changed and whether the edit is to be marked; the mute and initial checks only return a
 * decision. Rows absent from the style neither count nor change. Amounts and flags are indexed by
 * feature, so row n is found at n + 1.
 */
#include "row_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Rows by feature 1..7; pair 0 and pair 8 sit outside every row.
struct Rows {
  FeatureAmounts amounts{};
  uint32_t muteFlags[kFeatureCount] = {};
  uint32_t notInStyle[kFeatureCount] = {};
  // The column functions change the amounts through this view, so the Rows must outlive it and the
  // results are read from the Rows itself.
  RegulationRows view() { return RegulationRows{amounts, muteFlags, notInStyle}; }
};

// Needs one random for each of the seven rows. Depths start at 100, and pairs 0 and 8 get odd
// values that reveal a write outside the rows.
Rows WithRandoms(std::vector<int16_t> randoms) {
  Rows r;
  for (int row = 0; row < kRegulationRows; ++row) r.amounts.pairs[row + 1] = FeaturePair{100, randoms[row]};
  r.amounts.pairs[0] = FeaturePair{55, 7};
  r.amounts.pairs[8] = FeaturePair{66, 8};
  return r;
}

TEST(RandomColumn, AllTwentyGoToZeroAndMixedOnesToTwenty) {
  struct Case {
    std::vector<int16_t> before;
    int16_t after;
  };
  // Row 6 has no random button: its value never counts nor changes.
  for (const Case& c :
       {Case{{20, 20, 20, 20, 20, 20, 9}, 0}, Case{{0, 0, 0, 0, 0, 0, 9}, 20}, Case{{0, 20, 20, 0, 20, 20, 20}, 20}}) {
    Rows r = WithRandoms(c.before);
    const ColumnOutcome o = RandomColumn(r.view());
    EXPECT_TRUE(o.changed);
    EXPECT_TRUE(o.mark);
    for (int row = 0; row < 6; ++row) EXPECT_EQ(r.amounts.pairs[row + 1].random, c.after) << row;
    // Feature 7 is row 6, so its value is compared with what it held before.
    EXPECT_EQ(r.amounts.pairs[7].random, c.before[6]);
    EXPECT_EQ(r.amounts.pairs[0].random, 7);
    EXPECT_EQ(r.amounts.pairs[8].random, 8);
  }
}

TEST(RandomColumn, UnusedRowsNeitherCountNorChange) {
  Rows r = WithRandoms({20, 20, 5, 20, 20, 20, 0});
  // Without the 5 every counted row holds 20, so the column goes to 0; had it counted, they would
  // all have been set to 20.
  r.notInStyle[3] = 1;  // velocity, holding 5
  RandomColumn(r.view());
  EXPECT_EQ(r.amounts.pairs[3].random, 5);
  EXPECT_EQ(r.amounts.pairs[1].random, 0);
}

TEST(RandomColumn, EveryRowMutedChangesWithoutAMark) {
  Rows r = WithRandoms({20, 20, 20, 20, 20, 20, 0});
  // Mutes every feature: the values still drop from 20 to 0, but with no unmuted row there is
  // nothing to mark.
  for (uint32_t& m : r.muteFlags) m = 1;
  const ColumnOutcome o = RandomColumn(r.view());
  EXPECT_TRUE(o.changed);
  EXPECT_FALSE(o.mark);
  EXPECT_EQ(r.amounts.pairs[4].random, 0);
}

TEST(RandomColumn, AnUnmutedRowMarksThoughNothingChanged) {
  Rows r = WithRandoms({0, 0, 0, 0, 0, 0, 0});
  for (int f = 2; f <= 6; ++f) r.notInStyle[f] = 1;  // start time alone counts
  // 19 is not 20, so the first call raises it to 20 and the second finds all at 20 and clears it.
  r.amounts.pairs[1].random = 19;
  EXPECT_TRUE(RandomColumn(r.view()).mark);
  EXPECT_EQ(r.amounts.pairs[1].random, 20);
  EXPECT_TRUE(RandomColumn(r.view()).mark);  // 20 → 0
  r.amounts.pairs[1].random = 20;
  r.notInStyle[1] = 1;  // no usable row: all count as 20, nothing to write, and no row to mark
  const ColumnOutcome none = RandomColumn(r.view());
  EXPECT_FALSE(none.changed);
  EXPECT_FALSE(none.mark);
}

TEST(DepthColumn, MarksOnlyForAnUnmutedChangedRow) {
  struct Case {
    int16_t velocityAmount;
    uint32_t velocityMuted;
    bool changed, mark;
  };
  // The three cases are a depth already at 100, one reset on a muted row, and one reset on a
  // sounding row. Only the last has both a change and a row that asks for the mark.
  for (const Case& c : {Case{100, 0, false, false}, Case{150, 1, true, false}, Case{150, 0, true, true}}) {
    Rows r = WithRandoms({20, 20, 20, 20, 20, 20, 20});
    r.amounts.pairs[3].amount = c.velocityAmount;
    r.muteFlags[3] = c.velocityMuted;
    r.amounts.pairs[6].amount = 40;  // unused, so untouched
    r.notInStyle[6] = 1;
    const ColumnOutcome o = DepthColumn(r.view());
    EXPECT_EQ(o.changed, c.changed) << c.velocityAmount << c.velocityMuted;
    EXPECT_EQ(o.mark, c.mark) << c.velocityAmount << c.velocityMuted;
    EXPECT_EQ(r.amounts.pairs[3].amount, 100);
    EXPECT_EQ(r.amounts.pairs[6].amount, 40);
    EXPECT_EQ(r.amounts.pairs[0].amount, 55);
  }
}

TEST(DepthColumn, ReachesTheVariableRow) {
  Rows r = WithRandoms({20, 20, 20, 20, 20, 20, 20});
  // Feature 7 has a depth although it takes no part in the random column, so here the loop has to
  // go one row further.
  r.amounts.pairs[7].amount = 0;
  EXPECT_TRUE(DepthColumn(r.view()).mark);
  EXPECT_EQ(r.amounts.pairs[7].amount, 100);
}

TEST(MuteColumn, OneMutedUnmutesAllNoneMutesAllNoRowDoesNothing) {
  // This array is indexed by feature and the two below by row, so feature 5 here and row 4 in
  // onlyUnusedMuted are the same wheel.
  uint32_t notInStyle[kFeatureCount] = {0, 0, 0, 0, 0, 1, 0, 0};  // wheel unused
  const uint32_t oneMuted[kRegulationRows] = {0, 0, 1, 0, 0, 0, 0};
  const uint32_t onlyUnusedMuted[kRegulationRows] = {0, 0, 0, 0, 1, 0, 0};
  // 0 unmutes all, 1 mutes all, and -1 means there is no usable row. A mute on the unused wheel
  // doesn't count, so the second check asks to mute.
  EXPECT_EQ(MuteColumnCheck(oneMuted, notInStyle), 0);
  EXPECT_EQ(MuteColumnCheck(onlyUnusedMuted, notInStyle), 1);
  for (int f = 1; f < kFeatureCount; ++f) notInStyle[f] = 1;
  EXPECT_EQ(MuteColumnCheck(oneMuted, notInStyle), -1);
}

TEST(InitialColumn, CyclesNoneAllStyleOrNone) {
  InitialValues styleSome{};
  styleSome.keepWheel = 1;
  InitialValues styleAll{};
  styleAll.keepVelocity = styleAll.keepExpression = styleAll.keepWheel = styleAll.keepModulation = styleAll.keepPan = 1;
  const uint32_t none[kInitialRows] = {0, 0, 0, 0, 0};
  const uint32_t all[kInitialRows] = {1, 1, 1, 1, 1};
  const uint32_t some[kInitialRows] = {0, 1, 0, 0, 1};
  EXPECT_EQ(InitialColumn(none, styleSome), InitialColumnStep::CheckAll);
  EXPECT_EQ(InitialColumn(all, styleSome), InitialColumnStep::TakeStyleValues);
  // With all boxes checked the next step would be the style's own choice. When the style keeps all
  // five too, that step would change nothing, so it is skipped and the boxes are cleared.
  EXPECT_EQ(InitialColumn(all, styleAll), InitialColumnStep::UncheckAll);
  // A mixture that is not the style's choice also goes to none.
  EXPECT_EQ(InitialColumn(some, styleSome), InitialColumnStep::UncheckAll);
  EXPECT_EQ(InitialColumn(none, styleAll), InitialColumnStep::CheckAll);
}

}  // namespace
}  // namespace qv
