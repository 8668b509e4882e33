/*
 * Maps a regulator's axes to the row numbers they show, read from neighbouring X and Y entries of
 * regulatorAxes.
 */
#include "regulator_rows.h"

namespace qv {
namespace {

int FirstAxis(int regulator) { return regulator == 0 ? 0 : 2; }

}  // namespace

MovedRows RegulatorMovedRows(const uint32_t (&regulatorAxes)[4], int regulator, uint32_t axes) {
  const int first = FirstAxis(regulator);
  // With regulatorAxes {1, 2, 5, 4}, regulator 1 and both bits set, the result is X row 5 and Y
  // row 4.
  MovedRows rows{kNoRow, kNoRow};
  if (axes & 1) rows.xRow = int(regulatorAxes[first]);
  if (axes & 2) rows.yRow = int(regulatorAxes[first + 1]);
  // One row on both axes is shown once.
  if (rows.yRow == rows.xRow) rows.yRow = kNoRow;
  return rows;
}

bool RegulatorShowsRow(const uint32_t (&regulatorAxes)[4], int regulator, int row) {
  if (row == kNoRow) return false;
  const int first = FirstAxis(regulator);
  return int(regulatorAxes[first]) == row || int(regulatorAxes[first + 1]) == row;
}

}  // namespace qv
