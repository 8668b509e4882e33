#pragma once
// The phrase search of the phrase-pattern family: runs of noteCount
// consecutive notes on one channel whose first note lies in the key range
// (and, when asked, at a position in the bar or after a marker-off), whose
// steps keep to the interval and gap pattern without overlap, and whose last
// note no later note starts under.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "phrase_search_params.h"
#include "values_in_force.h"

namespace qv {

struct Phrase {
  size_t regionStart;  // the first record whose time is the first note's
  size_t firstNote;
  size_t regionEnd;    // the record after the last note
  int64_t startTime;   // of the first note
  uint8_t channel;     // of the first note
};

// What the search needs beyond its parameters.
struct PhraseSearchContext {
  uint16_t ticksPerQuarter;
  int16_t ticksPerBar;
  uint8_t expressionController;
  // When 0 or more: a phrase's highest key less its lowest may be at most
  // this, or it is rejected like a failed pattern.
  int32_t keySpanMax = -1;
  // When 0 or more: a phrase's last note may end at most this long after
  // the first one's onset, or it is rejected like a failed pattern.
  int64_t lengthMax = -1;
};

inline constexpr int64_t kNoWheelPassed = -1;

// 1 to 8 notes (the pattern arrays hold 8), and a bar of some length when
// positions in the bar are tested; otherwise the search cannot run.
bool PhraseSearchCanRun(const PhraseSearchParams& params, int16_t ticksPerBar);

class PhraseSearch {
 public:
  // The list must be closed by its end record; the parameters must pass
  // PhraseSearchCanRun.
  PhraseSearch(const EventRecord* list, const PhraseSearchParams& params, const PhraseSearchContext& context,
               ValuesInForce& values);

  // The next phrase from the search start. The records that are not notes
  // go into the values in force as the search passes them. After a phrase
  // the search goes on from its regionEnd. false: the search has ended.
  bool FindNext(Phrase& phrase);
  // The time of the latest wheel record the last FindNext passed on its way
  // to the phrase, or kNoWheelPassed.
  int64_t latestWheelPassed() const { return latestWheelPassed_; }
  // The records before `index` went into the values in force already, as
  // they came: the search does not read them again once a phrase's curves
  // have rescaled them.
  void ValuesReadBefore(size_t index) { valuesRead_ = std::max(valuesRead_, index); }

 private:
  enum class PatternMatch { Fits, Fails, EndsSearch };

  bool FirstNoteFits(size_t note);
  bool PositionFits(size_t note);
  PatternMatch MatchPattern(size_t first, size_t& last) const;
  bool KeySpanFits(size_t first, size_t last) const;
  bool LengthFits(size_t first, size_t last) const;
  bool NothingStartsUnder(size_t last) const;

  const EventRecord* list_;
  const PhraseSearchParams& params_;
  PhraseSearchContext context_;
  ValuesInForce& values_;
  size_t start_ = 0;
  size_t valuesRead_ = 0;
  bool ended_ = false;
  int64_t latestWheelPassed_ = kNoWheelPassed;
  // The latest marker-off before the notes tried, found by a scan that only
  // moves forward, as the notes tried do.
  size_t markerScan_ = 0;
  int64_t latestMarkerOff_;
};

}  // namespace qv
