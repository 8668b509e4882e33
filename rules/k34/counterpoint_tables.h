#pragma once
// The interval tables, scale modes and melodic steps of the counterpoint
// search. Pitches are semitones relative to the tonic; a pitch class keeps
// the sign of its pitch, so a pitch below the tonic has a negative or zero
// class and lies in no scale.
#include <cstdint>

namespace qv {

// The cost of a forbidden choice.
inline constexpr int32_t kForbidden = 1000000;

inline constexpr int kCandidateCount = 16;
// Step 0, then the 16 candidates in the order they are tried.
inline constexpr int32_t kCandidateSteps[kCandidateCount + 1] = {0,  1, -1, 2, -2, 3,  -3, 0,  4,
                                                                 -4, 5, 7,  -5, 8, 12, -7, -12};

inline int32_t PitchClass(int32_t pitch) { return pitch % 12; }
// |a - b| modulo 12: the class of the interval between two pitches.
int32_t IntervalClass(int32_t a, int32_t b);

bool IsPerfect(int32_t intervalClass);     // unison or octave, fifth
bool IsDissonant(int32_t intervalClass);   // seconds, fourth, tritone, sevenths
bool IsForbiddenStep(int32_t size);        // a melodic step of this size (0 to 12)
// Scale modes 1 to 7; any other mode holds no pitch class.
bool InScale(int scaleMode, int32_t pitchClass);

}  // namespace qv
