#pragma once
// The search of the melodic phrase shaper: from its position on, the next
// run of consecutive notes on one channel whose steps keep to the rule's
// limits and that has enough notes.
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "k2_rule.h"

namespace qv {

struct MelodicPhrase {
  size_t firstRecord;  // the first record, from the search position, at the first note's time
  size_t lastNote;
  uint8_t channel;
};

class MelodicPhraseSearch {
 public:
  // The list must be closed by its end record.
  MelodicPhraseSearch(const EventRecord* list, const K2Params& params, uint16_t ticksPerQuarter);

  // The next phrase; false: the end record is reached. The search goes on
  // after the phrase's last note.
  bool FindNext(MelodicPhrase& phrase);

 private:
  size_t NextNote(size_t from) const;
  bool StepFits(size_t current, size_t candidate, int& direction) const;

  const EventRecord* list_;
  const K2Params& params_;
  const int32_t gapLow_;
  const int32_t gapHigh_;
  size_t position_ = 0;
};

}  // namespace qv
