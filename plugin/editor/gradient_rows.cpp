/*
 * Computes the pixels of a vertical gradient as 24-bit rows in blue, green, red order, stored
 * bottom row first.
 */
#include "gradient_rows.h"

#include <algorithm>

namespace qv {
namespace {

int Clamped(int64_t channel) { return int(std::clamp<int64_t>(channel, 0, 255)); }

}  // namespace

// Rows are padded to a multiple of 4 bytes, as a DIB requires: width 5 needs 15 bytes and gets
// (120 + 31) / 32 * 4 = 16.
size_t GradientStride(int width) { return ((size_t(width) * 24 + 31) / 32) * 4; }

std::vector<uint8_t> GradientRows(int width, int height, uint32_t colour, int32_t step) {
  if (width <= 0 || height <= 0) return {};
  const size_t stride = GradientStride(width);
  std::vector<uint8_t> pixels(stride * size_t(height));
  int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  for (int y = 0; y < height; ++y) {
    // The starting colour, at y = 0, goes into the last stored row, which is the top of the
    // picture.
    uint8_t* row = pixels.data() + stride * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = uint8_t(b);
      row[3 * x + 1] = uint8_t(g);
      row[3 * x + 2] = uint8_t(r);
    }
    // The sum is made in 64 bits so that a large step cannot overflow before clamping. With step
    // 10, a channel at 250 stops at 255 while the others go on.
    r = Clamped(int64_t(r) + step);
    g = Clamped(int64_t(g) + step);
    b = Clamped(int64_t(b) + step);
  }
  return pixels;
}

}  // namespace qv
