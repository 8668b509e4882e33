#pragma once
// Small counterpoint lines set up by hand for the cost and tally tests: the
// work arrays in vectors, the pitches (relative to the tonic) of notes 1..N
// given directly, entry 0 the first of them. The reference voice is the
// pitches as given unless a reference of its own is given.
#include <vector>

#include "counterpoint_line.h"

namespace qvtest {

class FixtureLine {
 public:
  // Note against note: note k at 8 x (k - 1), 8 long; every voice has the
  // reference's notes.
  explicit FixtureLine(const std::vector<int32_t>& pitches, int32_t tonic = 0, int voices = 1)
      : FixtureLine(pitches, std::vector<int32_t>(pitches.size(), 8), tonic, voices) {}

  // Notes of the given lengths, one after another from 0; the reference's
  // note k is reference[k - 1] (the pitches when empty).
  FixtureLine(const std::vector<int32_t>& pitches, const std::vector<int32_t>& lengths, int32_t tonic, int voices,
              const std::vector<int32_t>& reference = {})
      : entries_(int32_t(pitches.size()) * 6 + 6),
        pitchLine_(size_t(entries_), 0),
        bestLine_(size_t(entries_), 0),
        onsets_(size_t(entries_), 0),
        lengths_(size_t(entries_), 0),
        counts_(size_t(entries_), 0),
        reference_(size_t(entries_), 0),
        storage_(qv::CounterpointLine::StorageBytes(entries_)),
        line(qv::CounterpointArrays{pitchLine_.data(), bestLine_.data(), onsets_.data(), lengths_.data(),
                                    counts_.data(), reference_.data(), entries_},
             storage_.data()) {
    int32_t onset = 0;
    for (size_t k = 0; k < pitches.size(); ++k) {
      pitchLine_[k + 1] = pitches[k];
      onsets_[k + 1] = onset;
      lengths_[k + 1] = lengths[k];
      onset += lengths[k];
    }
    pitchLine_[0] = pitches.front();
    const std::vector<int32_t>& voice0 = reference.empty() ? pitches : reference;
    for (size_t k = 0; k < voice0.size(); ++k) reference_[k + 1] = voice0[k];
    for (int v = 0; v <= voices; ++v) counts_[size_t(v)] = int32_t(pitches.size());
    line.tonic = tonic;
    line.scaleMode = 2;
    line.Prepare();
  }

 private:
  int32_t entries_;
  std::vector<int32_t> pitchLine_, bestLine_, onsets_, lengths_, counts_, reference_;
  std::vector<unsigned char> storage_;

 public:
  qv::CounterpointLine line;
};

}  // namespace qvtest
