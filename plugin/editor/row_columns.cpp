/*
 * Decides what a press on a column button does to its rows. The depth and random functions write
 * straight into the caller's amounts, because RegulationRows holds references even though it is
 * passed by value; the mute and initial functions only return a decision for the caller to carry
 * out. Rows flagged in notInStyle are skipped by the first three.
 */
#include "row_columns.h"

namespace qv {
namespace {

bool Usable(const RegulationRows& rows, int row) { return rows.notInStyle[row + 1] == 0; }
bool Muted(const RegulationRows& rows, int row) { return rows.muteFlags[row + 1] != 0; }

}  // namespace

ColumnOutcome DepthColumn(RegulationRows rows) {
  ColumnOutcome outcome{false, false};
  for (int row = 0; row < kRegulationRows; ++row) {
    FeaturePair& pair = rows.amounts.pairs[row + 1];
    if (!Usable(rows, row) || pair.amount == 100) continue;
    pair.amount = 100;
    outcome.changed = true;
    if (!Muted(rows, row)) outcome.mark = true;
  }
  return outcome;
}

ColumnOutcome RandomColumn(RegulationRows rows) {
  constexpr int kRowsWithRandom = 6;
  bool allTwenty = true;
  for (int row = 0; row < kRowsWithRandom; ++row)
    if (Usable(rows, row) && rows.amounts.pairs[row + 1].random != 20) allTwenty = false;
  // allTwenty also stays true when no row is usable. One usable row at 35 among twenties sends
  // them all to 20, and the next press takes them to 0.
  const int16_t value = allTwenty ? 0 : 20;
  ColumnOutcome outcome{false, false};
  for (int row = 0; row < kRowsWithRandom; ++row) {
    if (!Usable(rows, row)) continue;
    FeaturePair& pair = rows.amounts.pairs[row + 1];
    if (pair.random != value) outcome.changed = true;
    pair.random = value;
    if (!Muted(rows, row)) outcome.mark = true;
  }
  return outcome;
}

int MuteColumnCheck(const uint32_t (&checked)[kRegulationRows], const uint32_t (&notInStyle)[kFeatureCount]) {
  bool anyUsable = false, anyMuted = false;
  for (int row = 0; row < kRegulationRows; ++row) {
    if (notInStyle[row + 1] != 0) continue;
    anyUsable = true;
    if (checked[row] != 0) anyMuted = true;
  }
  if (!anyUsable) return -1;
  // One muted row is enough to unmute them all; only with none muted does the press mute them.
  return anyMuted ? 0 : 1;
}

void KeepSwitches(const InitialValues& values, uint32_t (&keep)[kInitialRows]) {
  keep[0] = values.keepVelocity;
  keep[1] = values.keepExpression;
  keep[2] = values.keepWheel;
  keep[3] = values.keepModulation;
  keep[4] = values.keepPan;
}

InitialColumnStep InitialColumn(const uint32_t (&checked)[kInitialRows], const InitialValues& style) {
  int set = 0;
  for (uint32_t c : checked) set += c != 0 ? 1 : 0;
  if (set == 0) return InitialColumnStep::CheckAll;
  if (set < kInitialRows) return InitialColumnStep::UncheckAll;
  uint32_t styleKeeps[kInitialRows];
  KeepSwitches(style, styleKeeps);
  // If the style keeps all five, taking its values would leave every toggle checked, so the press
  // unchecks them instead.
  for (uint32_t keep : styleKeeps)
    if (keep == 0) return InitialColumnStep::TakeStyleValues;
  return InitialColumnStep::UncheckAll;
}

}  // namespace qv
