#pragma once
// Sets entries of a rule's curve in tests.
#include <algorithm>
#include <cstddef>

namespace qvtest {

// Entries [first, last].
template <size_t N>
void FillCurve(int16_t (&curve)[N], size_t first, size_t last, int16_t value) {
  std::fill(curve + first, curve + last + 1, value);
}

// Every entry.
template <size_t N>
void FillCurve(int16_t (&curve)[N], int16_t value) {
  std::fill(curve, curve + N, value);
}

}  // namespace qvtest
