#pragma once
// The pixels of a vertical gradient: a bottom-up 24-bit picture whose top
// row has the top colour and each lower row adds the step to every channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// Bytes per pixel row of a 24-bit picture, padded to a multiple of four.
size_t GradientStride(int width);

// colour: red in the low byte, then green, then blue. The rows are in
// memory order (the bottom row first), each pixel blue, green, red.
std::vector<uint8_t> GradientRows(int width, int height, uint32_t colour, int32_t step);

}  // namespace qv
