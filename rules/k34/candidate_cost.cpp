/*
 * Scores one candidate pitch by adding up penalties. The view first works out the intervals and
 * steps around the note; the scale, dissonance, species and chord rules then add to the cost,
 * followed by the melodic rules. The additions made here are zero or more, so a partial sum that
 * has reached the limit can't fall below it again, and the early returns skip the remaining rules.
 * Range, repetition and crossing counts come from the line's running tallies, which is why the
 * line is passed as non-const.
 */
#include "candidate_cost.h"

#include <algorithm>
#include <cstdlib>

#include "candidate_view.h"

namespace qv {

// Needs i of at least 1, since the reference at note i - 1 is read. Earlier entries that don't
// exist read as 0, so the rules guard their look-backs with tests on i.
CandidateView::CandidateView(CounterpointLine& line, int32_t i, int32_t x, int v, int voices, int species)
    : line(line), i(i), x(x), v(v), voices(voices), species(species) {
  p = back(1);
  p2 = back(2);
  p3 = back(3);
  p4 = back(4);
  c = ReferenceFor(line, i, v);
  cp = ReferenceFor(line, i - 1, v);
  cpp = i >= 2 ? ReferenceFor(line, i - 2, v) : 0;
  h = x - c;
  H = std::abs(h) % 12;
  m = x - p;
  d1 = p - p2;
  // A repeated note makes the product 0 and so counts as the same direction. Up to i = 2 the step
  // before would start at entry 0, ahead of the first note. The 64-bit product can't overflow.
  same = i > 2 && int64_t(d1) * m >= 0;
  Hp = i > 1 ? IntervalClass(p, cp) : 0;
  pc = PitchClass(x);
  absolute = line.tonic + x;
  last = line.noteCount(v);
  position = line.onset(i) % 8;
}

// A counter-voice with no note at that time answers 0 and is passed over, so the reference alone
// decides if the others are silent.
int32_t ReferenceFor(const CounterpointLine& line, int32_t k, int v) {
  const int32_t t = line.onset(k);
  int32_t lowest = line.ReferenceAt(t);
  for (int w = 1; w < v; ++w)
    if (const int32_t note = line.NoteSoundingAt(w, t)) lowest = std::min(lowest, line.pitch(note));
  return lowest;
}

bool VoiceHasPitchClass(const CounterpointLine& line, int32_t q, int32_t i, int v) {
  const int32_t t = line.onset(i);
  if (v > 0 && PitchClass(line.ReferenceAt(t)) == q) return true;
  for (int w = 1; w < v; ++w) {
    const int32_t note = line.NoteSoundingAt(w, t);
    if (note != 0 && PitchClass(line.pitch(note)) == q) return true;
  }
  return false;
}

int MotionKind(int32_t p, int32_t x, int32_t cp, int32_t c) {
  const bool voiceStays = p == x;
  const bool referenceStays = cp == c;
  if (voiceStays && referenceStays) return 4;
  if (voiceStays || referenceStays) return 3;
  // Both differences are non-zero here, so the sign of the product settles it: 60 to 62 over 48 to
  // 50 gives 4, similar motion.
  return int64_t(x - p) * (c - cp) >= 1 ? 1 : 2;
}

// In species 1, and for a note 8 long, the interval alone decides. Otherwise each species first
// lets certain dissonances pass: off the beat when reached by step, or on the beat when the pitch
// is held over from the note before. Species 3 and 4 withhold this from the first and last notes.
bool SpeciesDissonance(const CandidateView& a) {
  if (a.species == 1 || a.line.length(a.i) == 8) return IsDissonant(a.H);
  const bool outer = a.i == 1 || a.i == a.last;
  switch (a.species) {
    case 2:
      if (!a.onBeat() && IsStepwise(a.m)) return false;
      break;
    case 3:
      if (!a.onBeat() && !outer && IsStepwise(a.m)) return false;
      break;
    case 4:
      if (a.onBeat() && !outer && a.x == a.p) return false;
      break;
    case 5:
      if ((a.onBeat() && a.x == a.p) || (!a.onBeat() && IsStepwise(a.m))) return false;
      break;
    default:
      return false;
  }
  return IsDissonant(a.H);
}

namespace {

// Penultimate and other notes: scale membership and the leading tone.
int32_t ScaleRule(const CandidateView& a) {
  const CounterpointLine& line = a.line;
  const int mode = line.scaleMode;
  if (a.i == a.last - 1) {
    // Class 11, or 10 in mode 3, is welcome once: it is forbidden if a lower voice or the
    // reference already sounds it.
    if (a.pc == 11 || (a.pc == 10 && mode == 3)) return VoiceHasPitchClass(line, a.pc, a.i, a.v) ? kForbidden : 0;
    if (a.pc == 10) return kForbidden;
    if (!InScale(mode, a.pc)) return kForbidden;
    const bool leadingToneBelow =
        VoiceHasPitchClass(line, 11, a.i, a.v) || VoiceHasPitchClass(line, 10, a.i, a.v);
    // Only the highest voice is held to this: if nothing below supplies the leading tone, it must
    // do so itself, and another scale tone is forbidden.
    return a.v == a.voices && !leadingToneBelow ? kForbidden : 0;
  }
  // The one exception to the scale: in species 2 and mode 1, a fifth above the reference two notes
  // before the end.
  const bool openFifth = a.species == 2 && a.i == a.last - 2 && mode == 1 && a.x > a.c && a.H == 7;
  return !InScale(mode, a.pc) && !openFifth ? kForbidden : 0;
}

// With the prices 1, 3 and 8, a step of 5 costs 1, a fifth or an octave 3, and a step of 9 costs
// 8.
int32_t LeapCost(int32_t size, int32_t small, int32_t perfect, int32_t large) {
  if (size < 7) return small;
  return size == 7 || size == 12 ? perfect : large;
}

// Repeated figures of two to five notes.
int32_t RepetitionRule(const CandidateView& a) {
  const int32_t i = a.i;
  int32_t cost = 0;
  if (i > 3 && a.x == a.p2 && a.p == a.p3) cost += 2;
  if (i > 5 && a.x == a.p3 && a.p == a.p4 && a.p2 == a.back(5)) cost += 4;
  if (i > 6 && a.x == a.p4 && a.p == a.back(5) && a.p2 == a.back(6)) cost += 3;
  if (i > 7 && a.x == a.p4 && a.p == a.back(5) && a.p2 == a.back(6) && a.p3 == a.back(7)) cost += 7;
  if (i > 8 && a.x == a.back(5) && a.p == a.back(6) && a.p2 == a.back(7) && a.p3 == a.back(8)) cost += 7;
  return cost;
}

int32_t BeatRule(const CandidateView& a) {
  int32_t cost = 0;
  if (a.species < 4) {
    if (a.m == 0 && a.i != a.last) cost += 3;
    // A dissonance before the beat has to be left by step in the direction in which it was
    // reached.
    if (IsDissonant(a.Hp) && !(IsStepwise(a.m) && a.same)) cost += kForbidden;
  }
  // Looks from two notes back to this one: a perfect interval reached while voice and reference
  // both move the same way, unless the step in between was 5 or more.
  const bool hidden = IsPerfect(IntervalClass(a.c, a.x)) && a.p2 != a.x && a.cpp != a.c &&
                      int64_t(a.x - a.p2) * (a.c - a.cpp) > 0 && std::abs(a.d1) < 5;
  if (hidden) cost += kForbidden;
  return cost;
}

}  // namespace

int32_t CandidateCost(CounterpointLine& line, int32_t i, int32_t x, int v, int voices, int species, int32_t limit) {
  const CandidateView a(line, i, x, v, voices, species);
  const int32_t absM = std::abs(a.m);
  const int32_t absD1 = std::abs(a.d1);
  const int32_t L = a.last;
  int32_t cost = 0;

  // Range of the real key.
  if (a.absolute > 72 || a.absolute < 24) cost += 200;
  if (a.absolute > 69 || a.absolute < 27) cost += 5;
  // A single voice that starts below the reference stays below it.
  if (voices == 1 && line.pitch(1) < line.ReferenceAt(line.onset(1)) && a.h > 0) cost += kForbidden;
  cost += ScaleRule(a);
  if (cost >= limit) return cost;
  if (SpeciesDissonance(a)) cost += kForbidden;
  if (cost >= limit) return cost;
  if (AddSpeciesRules(a, cost, limit)) return cost;
  if (v > 1) cost += ChordRules(a);
  // The first note has no note before it, so the melodic rules below would have nothing to
  // measure.
  if (i == 1 || cost >= limit) return cost;

  // Perfect intervals: hidden, parallel.
  if (!(i == L && voices != 1) && IsPerfect(a.H) && MotionKind(a.p, x, a.cp, a.c) == 1) cost += 200;
  if ((a.H == 7 && a.Hp == 7) || (a.H == 0 && a.Hp == 0)) cost += kForbidden;
  if (cost >= limit) return cost;
  if (species == 1 && voices == 1 && a.H == a.Hp && a.m == 0) cost += 34;
  // Forbidden melodic steps.
  if (absM > 12 || IsForbiddenStep(absM) || a.m == -8) cost += kForbidden;
  if (cost >= limit) return cost;
  // The line ends on the reference's pitch class.
  if (i == L && a.H != 0 && !(voices > 1 && a.h >= 0 && (a.H == 4 || a.H == 7))) cost += kForbidden;
  if (a.p != x && a.cp != a.c && int64_t(a.c - a.cp) * a.m > 0) cost += a.H == 6 ? 201 : 1;
  if (std::abs(a.h) > 12) cost += 1;
  // The middle note lies strictly between its neighbours and both steps are leaps. 60, 65, 70
  // spans 10 and costs 4; 60, 64, 67 spans 7 and costs 1.
  if (i > 2 && std::min(a.p2, x) < a.p && a.p < std::max(a.p2, x) && absD1 > 2 && absM > 2) {
    const int32_t span = std::abs(x - a.p2);
    cost += span > 9 && span < 12 ? 4 : 1;
  }
  if (a.H == 0 && (absM >= 3 || std::abs(a.c - a.cp) >= 3)) cost += 8;
  if (a.cp == a.p && absM > 2) cost += 4;
  // Leaps in one direction.
  if (i > 2 && a.same) {
    // Both leaps are charged, the earlier one more heavily: 60, 67, 74 costs 3 + 8 = 11.
    if (absM > 2) cost += LeapCost(absM, 1, 3, 8);
    if (absD1 > 2) cost += LeapCost(absD1, 3, 8, 34);
  }
  if (i > 4) {
    if (absM > 2 && absD1 > 2 && std::abs(a.p2 - a.p3) > 2) cost += 1;
    if (std::abs(x - a.p2) == 6 || std::abs(x - a.p3) == 6 || std::abs(x - a.p4) == 6) cost += 8;
  }
  if (species != 5 && voices == 1) {
    const int32_t e = std::abs(a.cp - a.p);
    if (e > 14 && (e % 12 == 3 || e % 12 == 4) && a.h != 0 && std::abs(a.h) % 12 == 0) cost += 8;
  }
  if (i > 2 && std::abs(x - a.p2) > 12) cost += 100;
  // The line's range.
  if ((i > 30 || species != 5) && line.RangeWith(i, x) > 19) cost += kForbidden;
  if (cost >= limit) return cost;
  cost += RepetitionRule(a);
  // The leading tone resolves to the tonic.
  const int32_t previousClass = PitchClass(a.p);
  if (i == L && (previousClass == 11 || (previousClass == 10 && line.scaleMode == 3)) && a.pc != 0)
    cost += kForbidden;
  if (cost >= limit) return cost;
  if (IsPerfect(a.H)) cost += 2;
  if (voices == 1 && a.h == 0) cost += 100;
  if (cost >= limit) return cost;
  // The halving makes the first return to a pitch free: one earlier use adds 0, two add 1, five
  // add 2.
  cost += line.CountBefore(i, x) / 2;
  if (a.m != 0 && absM % 12 == 0) cost += 5;
  if (a.m == 8) cost += 2;
  if (i > 2 && IsStepwise(a.m) && x == a.p2) cost += 1;
  if (!InScale(line.scaleMode, a.pc) && (a.m == 1 || a.m == 8 || a.m == -4)) cost += kForbidden;
  // A leap after a leap the other way.
  if (i > 2 && absM > 2 && absD1 > 2 && !a.same) {
    // Opposite leaps are free up to 8 semitones together: 5 and then 7 adds 12 - 8 = 4.
    cost += std::max(0, absD1 + absM - 8);
    if (i > 3 && std::abs(a.p2 - a.p3) > 2) cost += 3;
  }
  if (voices == 1 && i >= L - 4 && absM > 4) cost += 13;
  // Two crossings cost nothing; the third adds 3, and so does each one after it.
  if (voices == 1 && i > 3) cost += std::max(0, 3 * line.CrossingsBefore(i) - 6);
  if (!a.onBeat() && a.m == 0) cost += 100;
  if (line.scaleMode == 4 && i > L - 4 && a.pc == 6) cost += 13;
  if (species != 1 && a.onBeat()) cost += BeatRule(a);
  if (a.H == 6) cost += 2;
  if (i > 10 && line.StepOverused(i, x)) cost += 1;
  return cost;
}

}  // namespace qv
