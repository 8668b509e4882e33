#pragma once
// The rhythm of a florid counter-voice: patterns of note lengths picked by a
// generator of its own, each pattern kept from being used far more than its
// neighbours. The pattern table is empty, so a pick adds no notes.
#include <cstdint>

namespace qv {

class RhythmChooser {
 public:
  // Appends the lengths of the next pattern at lengths[count], raising
  // count; room for 8 more is needed.
  void AppendPattern(int32_t* lengths, int32_t& count);

 private:
  int Pick();

  uint32_t seed_ = 1;
  int32_t uses_[20] = {};  // per pattern number the generator can give
};

}  // namespace qv
