#pragma once
// Which regulation rows a regulator's move or the slider touches, by the
// filter's regulatorAxes (regulator 0 X, 0 Y, 1 X, 1 Y).
#include <cstdint>

namespace qv {

inline constexpr int kNoRow = -1;

struct MovedRows {
  int xRow;  // kNoRow when the X axis did not move
  int yRow;  // kNoRow when the Y axis did not move or shows the X row
};

// axes: bit 1 the X axis moved, bit 2 the Y axis. A regulator other than 0
// counts as regulator 1.
MovedRows RegulatorMovedRows(const uint32_t (&regulatorAxes)[4], int regulator, uint32_t axes);

// True when either axis of the regulator shows row (row kNoRow: never).
bool RegulatorShowsRow(const uint32_t (&regulatorAxes)[4], int regulator, int row);

}  // namespace qv
