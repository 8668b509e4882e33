// The rules of the species beyond note against note: a note's position is
// its onset within the reference note; a step pair goes in one direction
// when m x d1 >= 0.
#include <cstdlib>

#include "candidate_view.h"

namespace qv {

namespace {

// Widened to 64 bits so the product cannot overflow. A zero m or d1 counts as one direction.
bool OneDirection(const CandidateView& a) { return int64_t(a.m) * a.d1 >= 0; }
bool BothStepwise(const CandidateView& a) { return IsStepwise(a.m) && IsStepwise(a.d1) && OneDirection(a); }
// The line two notes back against the reference there: unison or octave.
bool OctaveTwoBack(const CandidateView& a) { return IntervalClass(a.p2, a.cpp) == 0; }
bool DissonanceTwoBack(const CandidateView& a) { return IsDissonant(IntervalClass(a.p2, a.cpp)); }

// A passing or neighbouring figure around a dissonance: stepwise into a
// small step on, or a resolution by its own interval.
bool FigureResolves(const CandidateView& a) {
  const int32_t absM = std::abs(a.m);
  // With d1 stepwise and positive, h >= 0 and Hp = 10, an m of 3 passes and an m of -3 fails on
  // direction.
  return IsStepwise(a.d1) && a.m != 0 && absM < 5 && OneDirection(a) &&
         (IsStepwise(a.m) || (a.h >= 0 && (a.Hp == 10 || a.Hp == 11)) || (a.h < 0 && a.Hp == 5));
}

int32_t SecondSpecies(const CandidateView& a) {
  // Only the note at last - 1 with pc 10 or 11 is judged; the others cost nothing here.
  if (a.i != a.last - 1 || (a.pc != 11 && a.pc != 10)) return 0;
  const int32_t wanted = a.line.scaleMode == 3 && a.h < 0 ? 8 : 7;
  return a.Hp == wanted ? 0 : kForbidden;
}

int32_t FourthSpecies(const CandidateView& a) {
  // An m other than 0 costs 21 on the beat but is not banned; the dissonance bans below apply off
  // the beat only.
  if (a.onBeat()) return a.m != 0 ? 21 : 0;
  if (!IsDissonant(a.Hp)) return 0;
  int32_t cost = 0;
  if (a.m != -1 && a.m != -2) cost += kForbidden;
  if (a.H == 6 || a.H == 7) cost += kForbidden;
  // H = 0 is allowed only with h >= 0 and no octave or unison two notes back.
  if (a.H == 0 && !(a.h >= 0 && !OctaveTwoBack(a))) cost += kForbidden;
  return cost;
}

// The latest earlier note on a beat, 0 when none.
int32_t LatestBeatBefore(const CounterpointLine& line, int32_t i) {
  for (int32_t k = i - 1; k >= 1; --k)
    if (line.onset(k) % 8 == 0) return k;
  return 0;
}

int32_t ThirdAndFifthSpecies(const CandidateView& a) {
  const CounterpointLine& line = a.line;
  int32_t cost = 0;
  if (a.x == a.p && (a.position == 6 || a.position == 7)) cost += 3;
  if (a.onBeat()) {
    if (std::abs(a.m) > 2) cost += 1;
    // Species 3 has four notes to a reference note, so i = 5 looks at entry 1, and i = 1 gives -3,
    // which the test for earlier >= 1 rejects. Species 5 mixes lengths and has to search.
    const int32_t earlier = a.species == 3 ? a.i - 4 : LatestBeatBefore(line, a.i);
    if ((a.H == 0 || a.H == 7) && earlier >= 1 &&
        a.H == IntervalClass(line.pitch(earlier), ReferenceFor(line, earlier, a.v)))
      cost += 100;
  }
  const int32_t absD1 = std::abs(a.d1);
  if (a.position == 6 && (absD1 == 3 || absD1 == 4) && DissonanceTwoBack(a) && a.m != 1 && a.m != 2)
    cost += kForbidden;
  return cost;
}

int32_t ThirdSpeciesDissonance(const CandidateView& a) {
  if (a.i < 2 || !IsDissonant(a.Hp)) return 0;
  // Positions are 2 apart here, so at position 2 the note before stood on the beat, and no step
  // excuses a dissonant Hp there.
  switch (a.position) {
    case 0:
    case 6:
      return BothStepwise(a) ? 0 : kForbidden;
    case 2:
      return kForbidden;
    case 4:
      return FigureResolves(a) ? 0 : kForbidden;
    default:
      return 0;
  }
}

int32_t FifthSpeciesShape(const CandidateView& a) {
  const CounterpointLine& line = a.line;
  const int32_t i = a.i;
  const int32_t length = line.length(i);
  int32_t cost = 0;
  if (a.onBeat() && a.x != a.p && i > 1 && length <= line.length(i - 1)) cost += 8;
  // Two notes of 2 fill the first half of the reference note, and a 4 right after them costs 13.
  if (i > 3 && length == 4 && a.position == 4 && line.length(i - 1) == 2 && line.length(i - 2) == 2) cost += 13;
  if (length == 1 && a.onBeat() && IsDissonant(a.H)) cost += kForbidden;
  return cost;
}

int32_t FifthSpeciesDissonance(const CandidateView& a) {
  const CounterpointLine& line = a.line;
  const int32_t i = a.i;
  int32_t cost = 0;
  if (i >= 2 && IsDissonant(a.Hp)) {
    const int32_t previous = line.length(i - 1);
    const int32_t beforePrevious = line.length(i - 2);
    // Chosen by where the note before stood in its reference note; the cases leave 4 and 6 for the
    // default.
    switch (line.onset(i - 1) % 8) {
      case 0: {
        // Passes only if the note before is longer than 1 and no shorter than this one, d1 is 0
        // and m is -1 or -2; H is restricted as well.
        const bool forbidden = previous == 1 || previous < line.length(i) || (a.m != -1 && a.m != -2) ||
                               a.H == 5 || a.H == 6 || (a.H == 7 && a.h < 0) || (a.H == 0 && OctaveTwoBack(a)) ||
                               a.d1 != 0;
        if (forbidden) cost += kForbidden;
        break;
      }
      case 1:
      case 3:
      case 5:
      case 7:
        if (!BothStepwise(a)) cost += kForbidden;
        break;
      case 2:
        if (!(FigureResolves(a) && previous != 1)) cost += kForbidden;
        break;
      default: {
        const bool held = a.Hp == 5 && a.m == 0 && a.c == a.cp && a.onBeat();
        const bool passing = BothStepwise(a) && previous != 1 && !(previous == 2 && beforePrevious == 4);
        if (!held && !passing) cost += kForbidden;
        break;
      }
    }
  }
  // The last two costs apply whether or not Hp is dissonant.
  if (i >= 2 && line.length(i - 1) == 1 && !IsStepwise(a.m)) cost += 100;
  if (i >= 2 && a.m == 0 && a.position == 4 && line.length(i - 1) == 4) cost += 21;
  return cost;
}

}  // namespace

// True means cost has reached limit and the remaining rules were skipped. False does not mean it
// is below: species 2 and 4 return it without comparing, so the sum still has to be compared.
bool AddSpeciesRules(const CandidateView& a, int32_t& cost, int32_t limit) {
  switch (a.species) {
    case 2:
      cost += SecondSpecies(a);
      return false;
    case 4:
      cost += FourthSpecies(a);
      return false;
    case 3:
      cost += ThirdAndFifthSpecies(a);
      if (cost >= limit) return true;
      cost += ThirdSpeciesDissonance(a);
      return false;
    case 5:
      cost += ThirdAndFifthSpecies(a);
      if (cost >= limit) return true;
      cost += FifthSpeciesShape(a);
      if (cost >= limit) return true;
      cost += FifthSpeciesDissonance(a);
      return false;
    default:
      return false;
  }
}

}  // namespace qv
