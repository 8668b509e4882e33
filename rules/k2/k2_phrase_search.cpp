/*
 * Finds phrases greedily in one forward pass: a run grows while each step between neighbouring
 * notes passes the limits, and it is handed out once it is long enough. The position kept between
 * calls moves only forward, so no note belongs to two phrases.
 */
#include "k2_phrase_search.h"

#include <cstdlib>

#include "priority_rule.h"

namespace qv {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// The gap limits are given in sixteenths of a quarter: at 120 ticks per quarter a value of 4
// becomes 4 * 120 >> 4 = 30 ticks.
MelodicPhraseSearch::MelodicPhraseSearch(const RuleList& list, const K2Params& params, uint16_t ticksPerQuarter)
    : list_(list),
      params_(params),
      gapLow_((int32_t(params.gapMin) * ticksPerQuarter) >> 4),
      gapHigh_((int32_t(params.gapMax) * ticksPerQuarter) >> 4) {}

// Needs the end record as its stop; there is no other bound.
size_t MelodicPhraseSearch::NextNote(size_t from) const {
  while (!list_[from].isNote() && !list_[from].isEnd()) ++from;
  return from;
}

// The first step that changes key sets the direction, even if a later test refuses that step;
// repeated keys leave it open.
bool MelodicPhraseSearch::StepFits(size_t current, size_t candidate, int& direction) const {
  const EventRecord& note = list_[current];
  const EventRecord& next = list_[candidate];
  const int key = note.status;
  const int nextKey = next.status;
  if (next.channel() != note.channel()) return false;
  if (params_.noRising != 0 && nextKey > key) return false;
  if (params_.noFalling != 0 && nextKey < key) return false;
  if (params_.intervalMin != 0 && nextKey == key) return false;
  if (direction == 0) direction = Sign(nextKey - key);
  if (params_.oneDirection != 0 && direction != 0 && nextKey != key && Sign(nextKey - key) != direction) return false;
  const int interval = std::abs(nextKey - key);
  if (interval < params_.intervalMin || interval > params_.intervalMax) return false;
  // The next note may not start before the current one has ended.
  const int64_t gap = int64_t(next.time()) - note.time();
  if (gap < gapLow_ || gap > gapHigh_ || gap < note.duration()) return false;
  return NoteTakesPart(next, params_.level);
}

bool MelodicPhraseSearch::FindNext(MelodicPhrase& phrase) {
  for (;;) {
    const size_t searchStart = position_;
    const size_t first = NextNote(position_);
    if (list_[first].isEnd()) {
      position_ = first;
      return false;
    }
    size_t current = first;
    int notes = 1;
    int direction = 0;
    bool complete = false;
    bool turnedBack = false;
    for (;;) {
      const size_t candidate = NextNote(current + 1);
      if (list_[candidate].isEnd()) break;
      if (!StepFits(current, candidate, direction)) {
        const int step = Sign(int(list_[candidate].status) - int(list_[current].status));
        // Can hold only after an earlier step has set the direction, so current lies beyond first
        // and the search still advances.
        turnedBack = params_.oneDirection != 0 && direction != 0 && step != 0 && step != direction;
        break;
      }
      current = candidate;
      if (++notes >= params_.notesMax) {
        complete = true;
        break;
      }
    }
    if (complete || notes >= params_.notesMin) {
      // Takes in records that stand before the first note at the same time.
      size_t firstRecord = searchStart;
      while (list_[firstRecord].time() != list_[first].time()) ++firstRecord;
      phrase = MelodicPhrase{firstRecord, current, list_[first].channel()};
      position_ = current + 1;
      return true;
    }
    // A turning note may begin the next run.
    position_ = turnedBack ? current : current + 1;
  }
}

}  // namespace qv
