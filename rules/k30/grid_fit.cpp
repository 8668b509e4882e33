/*
 * Turns a time into the nearest grid point's index, its distance from that point, or both at once.
 * With grid 120, x = 115 rounds to index 1, 5 ticks off, so GridIndex gives 1.
 */
#include "grid_fit.h"

#include <cmath>

namespace qv {

namespace {
constexpr int32_t kGridIndexTolerance = 6;
}

int64_t NearestGridIndex(int64_t x, int32_t grid) {
  const double q = double(x) / grid;
  const double whole = std::trunc(q);
  return int64_t(whole) + (q - whole >= 0.5 ? 1 : 0);
}

bool OnGrid(int64_t x, int32_t grid, int32_t tolerance) {
  const int64_t off = NearestGridIndex(x, grid) * grid - x;
  return (off < 0 ? -off : off) <= tolerance;
}

int64_t GridIndex(int64_t x, int32_t grid) {
  return OnGrid(x, grid, kGridIndexTolerance) ? NearestGridIndex(x, grid) : -1;
}

}  // namespace qv
