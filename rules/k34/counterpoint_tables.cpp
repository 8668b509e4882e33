/*
 * Answers questions about intervals and scales from 16-bit tables in which bit c stands for class
 * c. Intervals are reduced modulo 12 first, while step sizes are looked up as they are.
 */
#include "counterpoint_tables.h"

#include <cstdlib>
#include <initializer_list>

namespace qv {

namespace {

// Classes({0, 7}) gives 1 + 128 = 129.
constexpr uint16_t Classes(std::initializer_list<int> classes) {
  uint16_t bits = 0;
  for (int c : classes) bits = uint16_t(bits | 1u << c);
  return bits;
}

constexpr uint16_t kPerfect = Classes({0, 7});
constexpr uint16_t kDissonant = Classes({1, 2, 5, 6, 10, 11});
constexpr uint16_t kForbiddenSteps = Classes({6, 9, 10, 11});
constexpr uint16_t kScales[7] = {
    Classes({0, 2, 3, 5, 7, 10}),     Classes({0, 2, 3, 5, 7, 9, 10}), Classes({0, 1, 3, 5, 7, 8, 10}),
    Classes({0, 2, 4, 6, 7, 9, 11}), Classes({0, 2, 4, 5, 7, 9, 10}), Classes({0, 2, 4, 5, 7, 9, 11}),
    Classes({0, 1, 3, 5, 6, 8, 10}),
};

// The range check keeps the shift inside the table's 16 bits and makes a negative index false.
bool Has(uint16_t table, int32_t index) { return index >= 0 && index < 16 && (table >> index & 1u) != 0; }

}  // namespace

int32_t IntervalClass(int32_t a, int32_t b) { return std::abs(a - b) % 12; }

bool IsPerfect(int32_t intervalClass) { return Has(kPerfect, intervalClass % 12); }
bool IsDissonant(int32_t intervalClass) { return Has(kDissonant, intervalClass % 12); }
// Sizes above 12 are not forbidden here: 18 is not folded to 6.
bool IsForbiddenStep(int32_t size) { return size <= 12 && Has(kForbiddenSteps, size); }

bool InScale(int scaleMode, int32_t pitchClass) {
  if (scaleMode < 1 || scaleMode > 7 || pitchClass < 0) return false;
  return Has(kScales[scaleMode - 1], pitchClass % 12);
}

}  // namespace qv
