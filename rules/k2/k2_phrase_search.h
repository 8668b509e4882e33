#pragma once
// The search of the melodic phrase shaper: from its position on, the next
// run of consecutive notes on one channel whose steps keep to the rule's
// limits and that has enough notes.
#include <cstddef>
#include <cstdint>

#include "k2_rule.h"
#include "rule_list.h"

namespace qv {

struct MelodicPhrase {
  size_t firstRecord;  // the first record, from the search position, at the first note's time
  size_t lastNote;
  uint8_t channel;
};

class MelodicPhraseSearch {
 public:
  // By index into the locked list, which the shaping between two phrases
  // appends to.
  MelodicPhraseSearch(const RuleList& list, const K2Params& params, uint16_t ticksPerQuarter);

  // The next phrase; false: the end record is reached. The search goes on
  // after the phrase's last note.
  bool FindNext(MelodicPhrase& phrase);

 private:
  size_t NextNote(size_t from) const;
  bool StepFits(size_t current, size_t candidate, int& direction) const;

  const RuleList& list_;
  const K2Params& params_;
  const int32_t gapLow_;
  const int32_t gapHigh_;
  size_t position_ = 0;
};

}  // namespace qv
