#pragma once
// The search of the pair-run shaper: from its position on, the next run of
// note pairs (a note and the note after it) whose steps keep to the rule's
// limits and whose count reaches countMin, measured to its end B with the
// tempo and wheel in force carried along.
#include <cstddef>
#include <cstdint>

#include "k3_rule.h"
#include "rule_list.h"
#include "values_in_force.h"

namespace qv {

struct PairRun {
  size_t firstRecord;  // u: the first record, from the search's start, at the first note's time
  size_t lastNote;     // the last accepted second note
  uint8_t channel;     // of the first note
  int64_t start;       // J
  int64_t end;         // B: the latest note end of the run, at least J
  // The tempo and wheel in force where the search for this run started
  // (the run's changes start from them), and at B.
  ValuesInForce base;
  ValuesInForce atEnd;
};

class PairRunSearch {
 public:
  // By index into the locked list, which the shaping between two runs
  // appends to. running: the values in force at the list's first record.
  PairRunSearch(const RuleList& list, const K3Params& params, uint16_t ticksPerQuarter, const ValuesInForce& running);

  // The next run; false: the end record is reached. The search goes on at
  // the record after the run's last note.
  bool FindNext(PairRun& run);

 private:
  struct Pair;
  size_t NextNote(size_t from) const;
  // The count the run from `first` reaches, and its last accepted note.
  int CountRun(size_t first, size_t& lastNote) const;
  bool PairFits(const Pair& pair, const Pair* previous, uint8_t channel, int& direction) const;
  void Measure(PairRun& run);

  const RuleList& list_;
  const K3Params& params_;
  const int32_t countMin_;
  const int32_t pairGapLow_;
  const int32_t pairGapHigh_;
  const int32_t gapLow_;
  const int32_t gapHigh_;
  ValuesInForce running_;
  // The next search's values in force from the records before valuesRead_
  // on, read as they stood before a run's shaping: the search does not read
  // those records again.
  ValuesInForce readAhead_;
  size_t valuesRead_ = 0;
  size_t position_ = 0;
};

}  // namespace qv
