/*
 * Each pick advances a linear congruential generator, weighs the draw's use count against its
 * neighbours' and raises the chosen count, which steers later picks.
 */
#include "rhythm_chooser.h"

#include <algorithm>

#include "truncate.h"

namespace qv {

namespace {

struct RhythmPattern {
  int32_t count;
  int32_t lengths[8];
};

// Patterns 1 to 9; none holds a note.
constexpr RhythmPattern kPatterns[20] = {};

}  // namespace

int RhythmChooser::Pick() {
  seed_ = seed_ * 1103515245u + 12345u;
  const int a = TruncToInt(double((seed_ >> 16) & 0x7FFF) * 6.1035156e-05 * 10);
  // Draws run from 0 to 19, but uses_[0] and uses_[10] upward stay 0, so 0 gives 1 and 10 to 19
  // give 9.
  const int lower = std::max(a - 1, 1);
  const int upper = std::min(a + 1, 9);
  if (uses_[a] > uses_[lower]) return lower;
  if (uses_[a] > uses_[upper]) return a;
  return upper;
}

void RhythmChooser::AppendPattern(int32_t* lengths, int32_t& count) {
  const int pattern = Pick();
  ++uses_[pattern];
  for (int32_t k = 0; k < kPatterns[pattern].count; ++k) lengths[count++] = kPatterns[pattern].lengths[k];
}

}  // namespace qv
