// The rules of a counter-voice above others (v > 1): against each lower
// voice w, sounding y at this note's onset and y' at the previous one, and
// over the chord of every sounding voice above the bass.
#include <algorithm>
#include <cstdlib>

#include "candidate_view.h"

namespace qv {

namespace {

struct LowerVoice {
  int32_t now;        // y
  int32_t before;     // y'
  int32_t twoBefore;  // at the onset of note i - 2
};

// Voice w's note at t: the reference for w = 0; a voice without a note
// there answers none.
bool SoundingPitch(const CounterpointLine& line, int w, int32_t t, int32_t& pitch) {
  if (w == 0) {
    pitch = line.ReferenceAt(t);
    return true;
  }
  const int32_t note = line.NoteSoundingAt(w, t);
  if (note == 0) return false;
  pitch = line.pitch(note);
  return true;
}

int32_t AgainstLowerVoice(const CandidateView& a, const LowerVoice& w) {
  const int32_t x = a.x;
  const int32_t interval = IntervalClass(w.now, x);
  const bool atLast = a.i == a.last;
  const int motion = MotionKind(a.p, x, w.before, w.now);
  int32_t cost = 0;
  if (w.now == x && !atLast) cost += 100;
  if (std::abs(x - w.now) > 18) cost += 1;
  if ((interval == 0 || interval == 7) && interval == IntervalClass(w.before, a.p)) cost += kForbidden;
  if (interval == 0 && a.i > 2 && IntervalClass(a.p2, w.twoBefore) == 0) cost += kForbidden;
  if (interval == 6) cost += 2;
  if (IsPerfect(interval) && motion == 1 && !atLast) cost += 21;
  if (interval == 6 && motion == 1) cost += 13;
  if ((a.pc == 10 || a.pc == 3) && PitchClass(w.now) == 11) cost += kForbidden;
  if (motion != 2) cost += 1;
  return cost;
}

}  // namespace

int32_t ChordRules(const CandidateView& a) {
  const CounterpointLine& line = a.line;
  const int32_t t = line.onset(a.i);
  const int32_t tBefore = line.onset(a.i - 1);
  const int32_t tTwoBefore = a.i >= 2 ? line.onset(a.i - 2) : 0;
  int32_t cost = 0;
  int32_t chord[8];
  int chordSize = 0;
  bool steadyBelow = false;  // a lower voice moves by less than 3
  const int lowerVoices = std::min(a.v, int(sizeof chord / sizeof chord[0]) - 1);
  for (int w = 0; w < lowerVoices; ++w) {
    LowerVoice lower{};
    if (!SoundingPitch(line, w, t, lower.now)) continue;
    if (!SoundingPitch(line, w, tBefore, lower.before)) lower.before = lower.now;
    if (!SoundingPitch(line, w, tTwoBefore, lower.twoBefore)) lower.twoBefore = lower.before;
    cost += AgainstLowerVoice(a, lower);
    if (std::abs(lower.now - lower.before) < 3) steadyBelow = true;
    chord[chordSize++] = lower.now;
  }
  chord[chordSize++] = a.x;
  // The reference always sounds, so the lower voices are never empty.
  const int32_t bass = *std::min_element(chord, chord + chordSize - 1);
  if (a.x <= bass || (IntervalClass(a.x, bass) == 4 && !InScale(line.scaleMode, PitchClass(bass)))) cost += kForbidden;

  int thirds = 0, sixths = 0, octaves = 0, fifths = 0;
  bool bassSeen = false;
  for (int k = 0; k < chordSize; ++k) {
    if (chord[k] == bass && !bassSeen) {
      bassSeen = true;
      continue;
    }
    switch (IntervalClass(chord[k], bass)) {
      case 3: case 4: ++thirds; break;
      case 8: case 9: ++sixths; break;
      case 0: ++octaves; break;
      case 7: ++fifths; break;
      default: break;
    }
  }
  if (thirds > 1) cost += 5;
  if (thirds == 0 && sixths > 1) cost += 5;
  if (octaves > 2) cost += 3;
  if (fifths > 1) cost += 3;
  if (a.v == a.voices) {
    if (thirds == 0 && sixths == 0 && a.i != a.last) cost += 34;
    if (std::abs(a.m) > 2 && !steadyBelow) cost += 8;
  }
  if (fifths > 0 && sixths > 0 && a.species != 5) cost += kForbidden;
  return cost;
}

}  // namespace qv
