#pragma once
// How near a time lies to a grid point: the grid point is the quotient
// rounded half up (truncated, plus 1 from a fraction of one half).
#include <cstdint>

namespace qv {

int64_t NearestGridIndex(int64_t x, int32_t grid);
// x lies within tolerance of a point of grid.
bool OnGrid(int64_t x, int32_t grid, int32_t tolerance);
// The index of the grid point x lies within 6 ticks of, else -1.
int64_t GridIndex(int64_t x, int32_t grid);

}  // namespace qv
