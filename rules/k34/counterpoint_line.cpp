/*
 * Answers questions about a line of notes while a search tries pitches in it: which note sounds at
 * a tick, how wide the line is, how often a pitch or kind of step occurred, how often it crossed
 * the reference. Prepare must run before any lookup, as it builds the slot index and empties the
 * tallies. The tallies cover notes 1 to covered_; the queries move that edge through CoverUpTo,
 * and SetPitch repairs them when a covered note changes. Entry 0 is not a note, so a result of 0
 * means none.
 */
#include "counterpoint_line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// Steps fall into classes by size; a size without a class of its own takes
// the class of the step before. Downward and zero steps count negative.
int32_t MagnitudeClass(int32_t size, int32_t carried) {
  switch (size) {
    case 0: return 0;
    case 1: case 2: return 2;
    case 3: case 4: return 3;
    case 5: return 4;
    case 7: return 5;
    case 8: return 6;
    case 12: return 8;
    default: return carried;
  }
}

// A step of 6 after one of 5 takes class 4, or -4 if it falls.
int32_t SignedStepClass(int32_t step, int32_t carried) {
  const int32_t magnitude = MagnitudeClass(std::abs(step), carried);
  return step > 0 ? magnitude : -magnitude;
}

}  // namespace

size_t CounterpointLine::StorageBytes(int32_t entries) {
  // The int32 arrays come first so that they stay aligned; the two byte arrays follow.
  return sizeof(int32_t) * (size_t(kPitchSpan) + size_t(entries) + 1) + 2 * size_t(entries);
}

CounterpointLine::CounterpointLine(const CounterpointArrays& arrays, void* storage) : arrays_(arrays) {
  auto* words = static_cast<int32_t*>(storage);
  pitchCounts_ = words;
  slotNotes_ = words + kPitchSpan;
  stepClasses_ = reinterpret_cast<int8_t*>(slotNotes_ + arrays.entries + 1);
  crossings_ = reinterpret_cast<uint8_t*>(stepClasses_ + arrays.entries);
}

void CounterpointLine::Prepare() {
  lastNote_ = 0;
  while (lastNote_ + 1 < entries() && length(lastNote_ + 1) > 0) ++lastNote_;
  slotCount_ = entries() + 1;
  int32_t note = 1;
  // Each slot of 8 ticks keeps the first note ending after its start, or lastNote_ + 1. Notes of
  // 0-12 and 12-20 give 1, 1, 2, 3. The walk only moves forward, so note ends must not decrease.
  for (int32_t slot = 0; slot < slotCount_; ++slot) {
    while (note <= lastNote_ && onset(note) + length(note) <= slot * 8) ++note;
    slotNotes_[slot] = note;
  }
  ClearTallies();
}

int32_t CounterpointLine::FirstNoteEndingAfter(int32_t t) const {
  int32_t note = slotNotes_[std::clamp(t >> 3, 0, slotCount_ - 1)];
  while (note <= lastNote_ && onset(note) + length(note) <= t) ++note;
  return note;
}

int32_t CounterpointLine::NoteSoundingAt(int voice, int32_t t) const {
  const int32_t note = FirstNoteEndingAfter(t);
  // A rest fails the onset test: the note found ends after t but has not begun.
  return note <= lastNote_ && note <= noteCount(voice) && onset(note) <= t ? note : 0;
}

int32_t CounterpointLine::NoteStartingAt(int voice, int32_t t) const {
  const int32_t note = NoteSoundingAt(voice, t);
  return note != 0 && onset(note) == t ? note : 0;
}

void CounterpointLine::SetPitch(int32_t k, int32_t value) {
  const int32_t old = pitch(k);
  if (old == value) return;
  arrays_.pitchLine[k] = value;
  if (k >= 1 && k <= covered_) {
    RemovePitch(old);
    AddPitch(value);
    RestepFrom(k);
  }
  // The reference stays as it came in, so only the crossings at k - 1 and
  // k read the entry written.
  RecountCrossing(k - 1);
  RecountCrossing(k);
}

// Pitches of a searched line stay far inside the histogram (keys 0..127,
// and a line wider than 19 semitones is forbidden after its 30th note);
// the clamp only keeps a fixture's stray value in bounds.
void CounterpointLine::AddPitch(int32_t value) {
  const int32_t index = std::clamp(value + kPitchSpan / 2, 0, kPitchSpan - 1);
  if (pitchTotal_ == 0) {
    lowest_ = highest_ = index;
  } else {
    lowest_ = std::min(lowest_, index);
    highest_ = std::max(highest_, index);
  }
  ++pitchCounts_[index];
  ++pitchTotal_;
}

void CounterpointLine::RemovePitch(int32_t value) {
  const int32_t index = std::clamp(value + kPitchSpan / 2, 0, kPitchSpan - 1);
  --pitchCounts_[index];
  // An empty histogram has to return here, or the loops below would run off the array; the next
  // AddPitch sets both bounds anew.
  if (--pitchTotal_ == 0 || pitchCounts_[index] != 0) return;
  while (pitchCounts_[lowest_] == 0) ++lowest_;
  while (pitchCounts_[highest_] == 0) --highest_;
}

int32_t CounterpointLine::StepClassAt(int32_t k, int32_t carried) const {
  return SignedStepClass(pitch(k) - pitch(k - 1), carried);
}

// A write changes the steps into k and k + 1; beyond them a class changes
// only while steps without a class of their own carry the change on.
void CounterpointLine::RestepFrom(int32_t k) {
  const int32_t first = std::max(k, int32_t(2));
  int32_t carried = first > 2 ? std::abs(stepClasses_[first - 1]) : 0;
  for (int32_t j = first; j <= covered_; ++j) {
    const int32_t cls = StepClassAt(j, carried);
    // Steps into k and k + 1 are always redone. From k + 2 on, an unchanged class hands on the
    // same carry, so the rest stands.
    if (j >= k + 2 && cls == stepClasses_[j]) break;
    --stepCounts_[stepClasses_[j] + kStepClasses / 2];
    ++stepCounts_[cls + kStepClasses / 2];
    stepClasses_[j] = int8_t(cls);
    carried = std::abs(cls);
  }
}

bool CounterpointLine::CrossesAt(int32_t k) const {
  const int64_t here = pitch(k) - ReferenceAt(onset(k));
  const int64_t next = pitch(k + 1) - ReferenceAt(onset(k + 1));
  // Touching the reference gives a product of 0 and is no crossing.
  return here * next < 0;
}

void CounterpointLine::RecountCrossing(int32_t k) {
  // A crossing at k also reads note k + 1, so the tally ends at covered_ - 1.
  if (k < 3 || k >= covered_) return;
  const uint8_t now = CrossesAt(k) ? 1 : 0;
  crossingTotal_ += int32_t(now) - int32_t(crossings_[k]);
  crossings_[k] = now;
}

// The per-note classes and crossings may stay stale, since CoverUpTo rewrites them before they are
// read.
void CounterpointLine::ClearTallies() {
  std::memset(pitchCounts_, 0, sizeof(int32_t) * kPitchSpan);
  std::memset(stepCounts_, 0, sizeof stepCounts_);
  covered_ = 0;
  pitchTotal_ = 0;
  crossingTotal_ = 0;
}

void CounterpointLine::CoverUpTo(int32_t last) {
  last = std::min(last, entries() - 1);
  // Tallies only grow forward; stepping back recounts from note 1.
  if (last < covered_) ClearTallies();
  for (int32_t k = covered_ + 1; k <= last; ++k) {
    AddPitch(pitch(k));
    if (k >= 2) {
      stepClasses_[k] = int8_t(StepClassAt(k, k > 2 ? std::abs(stepClasses_[k - 1]) : 0));
      ++stepCounts_[stepClasses_[k] + kStepClasses / 2];
    }
    covered_ = k;
    if (k - 1 >= 3) {
      crossings_[k - 1] = CrossesAt(k - 1) ? 1 : 0;
      crossingTotal_ += crossings_[k - 1];
    }
  }
}

int32_t CounterpointLine::RangeWith(int32_t i, int32_t x) {
  CoverUpTo(i - 1);
  if (pitchTotal_ == 0) return 0;
  const int32_t index = std::clamp(x + kPitchSpan / 2, 0, kPitchSpan - 1);
  return std::max(highest_, index) - std::min(lowest_, index);
}

int32_t CounterpointLine::CountBefore(int32_t i, int32_t x) {
  CoverUpTo(i - 1);
  const int32_t index = std::clamp(x + kPitchSpan / 2, 0, kPitchSpan - 1);
  // Entry 0 is outside the histogram and is compared separately.
  return pitchCounts_[index] + (i >= 1 && pitch(0) == x ? 1 : 0);
}

int32_t CounterpointLine::CrossingsBefore(int32_t i) {
  CoverUpTo(i - 1);
  // The tally stops at i - 2; the crossing into note i depends on the pitch now in the line, so it
  // is tested afresh.
  return crossingTotal_ + (i - 1 >= 3 && CrossesAt(i - 1) ? 1 : 0);
}

bool CounterpointLine::StepOverused(int32_t i, int32_t x) {
  CoverUpTo(i - 1);
  const int32_t carried = i - 1 >= 2 ? std::abs(stepClasses_[i - 1]) : 0;
  const int32_t cls = SignedStepClass(x - pitch(i - 1), carried) + kStepClasses / 2;
  int32_t mostOther = 0;
  for (int32_t c = 0; c < kStepClasses; ++c)
    if (c != cls) mostOther = std::max(mostOther, stepCounts_[c]);
  // The candidate's own step is not counted: 9 against 2 is overused, 8 against 2 is not.
  return stepCounts_[cls] - mostOther > 6;
}

}  // namespace qv
