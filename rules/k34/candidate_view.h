#pragma once
// What the cost rules read about one candidate: the line around note i, its
// reference, and the intervals and steps between them.
#include <cstdint>
#include <cstdlib>

#include "counterpoint_line.h"
#include "counterpoint_tables.h"

namespace qv {

struct CandidateView {
  CandidateView(CounterpointLine& line, int32_t i, int32_t x, int v, int voices, int species);

  CounterpointLine& line;
  int32_t i, x;
  int v, voices, species;
  int32_t p, p2, p3, p4;  // entries i-1 to i-4
  int32_t c, cp, cpp;     // the reference at notes i, i-1, i-2
  int32_t h, H;           // x - c, and its class
  int32_t m;              // the melodic step x - p
  int32_t d1;             // the step before, p - p2
  bool same;              // both steps in one direction
  int32_t Hp;             // the interval class at the previous note
  int32_t pc;             // x's pitch class
  int32_t absolute;       // the real key
  int32_t last;           // the voice's last note
  int32_t position;       // the onset within its reference note, 0 on the beat
  bool onBeat() const { return position == 0; }
  int32_t back(int32_t k) const { return i - k >= 0 ? line.pitch(i - k) : 0; }
};

// The note sounding at note k's onset in the voices below v: the reference,
// and for v > 1 the lowest of it and the counter-voices below v.
int32_t ReferenceFor(const CounterpointLine& line, int32_t k, int v);
// Whether a voice below v sounds pitch class q at note i's onset.
bool VoiceHasPitchClass(const CounterpointLine& line, int32_t q, int32_t i, int v);
// 4 both voices stay, 3 one moves, 1 similar motion, 2 contrary motion.
int MotionKind(int32_t p, int32_t x, int32_t cp, int32_t c);
bool SpeciesDissonance(const CandidateView& a);

inline bool IsStepwise(int32_t step) { return std::abs(step) == 1 || std::abs(step) == 2; }

// The rules of the species 2 to 5, added to cost; true where scoring
// returns (the cost reached the limit at one of their checks).
bool AddSpeciesRules(const CandidateView& a, int32_t& cost, int32_t limit);
// The rules against the lower counter-voices (v > 1).
int32_t ChordRules(const CandidateView& a);

}  // namespace qv
