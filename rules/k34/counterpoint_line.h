#pragma once
// The line of the counterpoint search: the work arrays, the scale, and
// what the cost rules ask about the line before a note (its range, how often
// a pitch occurs, how often it crosses the reference, which steps it
// repeats). Those answers are kept as running tallies over the entries
// before the note scored last, brought forward as the scored note moves on
// and mended on each later write, so that scoring a note costs the same
// early or late in a long line.
#include <cstddef>
#include <cstdint>

namespace qv {

// Each array but the reference holds 6 x (notes) entries; the search
// indexes notes from 1.
struct CounterpointArrays {
  int32_t* pitchLine;    // pitches relative to the tonic; entry 0 the first note's key
  int32_t* bestLine;     // the recorded solution, tonic added back
  int32_t* noteOnsets;   // eighths of a reference note
  int32_t* noteLengths;  // 8 = one reference note
  int32_t* noteCounts;   // per voice; voice 0 is the reference
  // The reference voice: the part's keys as they came in, relative to the
  // tonic, entries 1..notes like the line's; the search never writes it.
  // Every voice ends by the reference's last note, so no onset reads
  // beyond it.
  int32_t* referenceLine;
  int32_t entries;
};

class CounterpointLine {
 public:
  // Bytes of the storage the tallies and the timing index need.
  static size_t StorageBytes(int32_t entries);
  CounterpointLine(const CounterpointArrays& arrays, void* storage);

  const CounterpointArrays& arrays() const { return arrays_; }
  int32_t entries() const { return arrays_.entries; }
  int32_t pitch(int32_t k) const { return arrays_.pitchLine[k]; }
  int32_t onset(int32_t k) const { return arrays_.noteOnsets[k]; }
  int32_t length(int32_t k) const { return arrays_.noteLengths[k]; }
  int32_t noteCount(int voice) const { return arrays_.noteCounts[voice]; }

  // Once the timing and the pitches are in the arrays: indexes the timing
  // and starts the tallies afresh. Later writes of pitches go through
  // SetPitch.
  void Prepare();
  void SetPitch(int32_t k, int32_t value);

  // The reference note at t: entry (t >> 3) + 1 of the reference voice.
  int32_t ReferenceAt(int32_t t) const { return arrays_.referenceLine[(t >> 3) + 1]; }
  // The note that a counter-voice sounds at t, 0 when none.
  int32_t NoteSoundingAt(int voice, int32_t t) const;
  // The note of a counter-voice that starts exactly at t, 0 when none.
  int32_t NoteStartingAt(int voice, int32_t t) const;

  // The highest less the lowest of entries 1..i-1 and x.
  int32_t RangeWith(int32_t i, int32_t x);
  // How many of entries 0..i-1 equal x.
  int32_t CountBefore(int32_t i, int32_t x);
  // How many k from 3 to i-1 have the line on opposite sides of the
  // reference at notes k and k + 1.
  int32_t CrossingsBefore(int32_t i);
  // Whether the class of the step from entry i-1 to x occurs among the
  // steps into notes 2 to i-1 more than 6 times more often than the most
  // frequent other class.
  bool StepOverused(int32_t i, int32_t x);

 private:
  static constexpr int32_t kPitchSpan = 2048;  // the histogram's pitches, -1024..1023
  static constexpr int kStepClasses = 17;      // signed classes -8..8

  void ClearTallies();
  void CoverUpTo(int32_t last);
  void AddPitch(int32_t value);
  void RemovePitch(int32_t value);
  int32_t StepClassAt(int32_t k, int32_t carried) const;
  void RestepFrom(int32_t k);
  bool CrossesAt(int32_t k) const;
  void RecountCrossing(int32_t k);
  int32_t FirstNoteEndingAfter(int32_t t) const;

  CounterpointArrays arrays_;
  int32_t* pitchCounts_;   // kPitchSpan counts of entries 1..covered_
  int8_t* stepClasses_;    // class of the step into entry k, for k = 2..covered_
  uint8_t* crossings_;     // the crossing at k, for k = 3..covered_ - 1
  int32_t* slotNotes_;     // per eight ticks: the first note that ends after the slot's start
  int32_t slotCount_ = 0;
  int32_t lastNote_ = 0;   // notes are entries 1..lastNote_, each with a length
  int32_t covered_ = 0;    // the tallies cover entries 1..covered_
  int32_t pitchTotal_ = 0;
  int32_t lowest_ = 0;     // histogram indices of the lowest and highest entry
  int32_t highest_ = 0;
  int32_t stepCounts_[kStepClasses] = {};
  int32_t crossingTotal_ = 0;

 public:
  int scaleMode = 2;
  int32_t tonic = 0;
};

}  // namespace qv
