/*
 * Walks a time-ordered event list forward and hands out runs of notes that fit a pattern. Each
 * call to FindNext goes on from the current start, takes the next note as a candidate first note,
 * and tests its level, key and position before the pattern, the limits and the records after the
 * run. A rejected candidate moves the start just past that note, an accepted phrase moves it past
 * the last one. The list must close with an end record, which is what stops the inner loops.
 */
#include "phrase_search.h"

#include <algorithm>

#include "musical_time.h"
#include "priority_rule.h"

namespace qv {

bool PhraseSearchCanRun(const PhraseSearchParams& params, int16_t ticksPerBar) {
  if (params.noteCount < 1 || params.noteCount > kPatternLength) return false;
  // The bar length is a divisor in PositionFits. A negative one is allowed: the remainder takes
  // the sign of the time, so -480 gives the same positions as 480.
  return params.positionMode != PositionInBar || ticksPerBar != 0;
}

PhraseSearch::PhraseSearch(const EventRecord* list, const PhraseSearchParams& params,
                           const PhraseSearchContext& context, ValuesInForce& values)
    : list_(list), params_(params), context_(context), values_(values), latestMarkerOff_(list[0].time()) {}

bool PhraseSearch::FindNext(Phrase& phrase) {
  latestWheelPassed_ = kNoWheelPassed;
  while (!ended_) {
    size_t i = start_;
    int64_t startTime = list_[i].time();
    size_t regionStart = i;
    for (; !list_[i].isNote(); ++i) {
      const EventRecord& record = list_[i];
      if (record.isEnd()) {
        ended_ = true;
        return false;
      }
      if (i >= valuesRead_) values_.Pass(record, context_.expressionController);
      if (record.isWheel()) latestWheelPassed_ = record.time();
      // Each later time moves the region, so it begins with the first record since start_ that
      // shares the note's time.
      if (record.time() > startTime) {
        startTime = record.time();
        regionStart = i;
      }
    }
    if (list_[i].time() > startTime) {
      startTime = list_[i].time();
      regionStart = i;
    }
    size_t last = i;
    if (FirstNoteFits(i)) {
      switch (MatchPattern(i, last)) {
        // Too few notes are left for this candidate, so a later one would have fewer still.
        case PatternMatch::EndsSearch:
          ended_ = true;
          return false;
        case PatternMatch::Fits:
          if (KeySpanFits(i, last) && LengthFits(i, last) && NothingStartsUnder(last)) {
            phrase = Phrase{regionStart, i, last + 1, startTime, list_[i].channel()};
            start_ = last + 1;
            return true;
          }
          break;
        case PatternMatch::Fails:
          break;
      }
    }
    start_ = i + 1;  // the note is not tried again
  }
  return false;
}

bool PhraseSearch::FirstNoteFits(size_t note) {
  const EventRecord& n = list_[note];
  return NoteTakesPart(n, params_.level) && params_.keyLow <= n.status && n.status <= params_.keyHigh &&
         PositionFits(note);
}

bool PhraseSearch::PositionFits(size_t note) {
  int64_t position;
  switch (params_.positionMode) {
    case PositionInBar:
      position = int64_t(list_[note].time()) % context_.ticksPerBar;
      break;
    case PositionAfterMarkerOff:
      for (; markerScan_ < note; ++markerScan_)
        if (list_[markerScan_].isMeta(MetaMarker) && list_[markerScan_].data2 == 0)
          latestMarkerOff_ = list_[markerScan_].time();
      position = int64_t(list_[note].time()) - latestMarkerOff_;
      break;
    default:
      return true;
  }
  // No wrap at the bar line: in a bar of 480 ticks a note at 470 has position 470, not -10.
  return PositionToTicks(params_.positionMin, context_.ticksPerQuarter) <= position &&
         position <= PositionToTicks(params_.positionMax, context_.ticksPerQuarter);
}

PhraseSearch::PatternMatch PhraseSearch::MatchPattern(size_t first, size_t& last) const {
  size_t previous = first;
  // With one note the loop does nothing and last becomes first. The next note of the list is taken
  // whatever its channel, so a foreign note between two others fails the run instead of being
  // skipped.
  for (int k = 0; k < params_.noteCount - 1; ++k) {
    size_t next = previous + 1;
    for (; !list_[next].isNote(); ++next)
      if (list_[next].isEnd()) return PatternMatch::EndsSearch;
    const EventRecord& p = list_[previous];
    const EventRecord& n = list_[next];
    const int32_t keyStep = int32_t(n.status) - int32_t(p.status);
    const int64_t gap = int64_t(n.time()) - int64_t(p.time());
    if (n.channel() != list_[first].channel() || !NoteTakesPart(n, params_.level) ||
        keyStep < params_.intervalMin[k] || keyStep > params_.intervalMax[k] ||
        gap < GapToTicks(params_.gapMin[k], context_.ticksPerQuarter) ||
        gap > GapToTicks(params_.gapMax[k], context_.ticksPerQuarter) || gap < p.duration())
      return PatternMatch::Fails;
    previous = next;
  }
  last = previous;
  return PatternMatch::Fits;
}

bool PhraseSearch::KeySpanFits(size_t first, size_t last) const {
  if (context_.keySpanMax < 0) return true;
  int32_t lowest = list_[first].status;
  int32_t highest = lowest;
  for (size_t i = first + 1; i <= last; ++i) {
    if (!list_[i].isNote()) continue;
    lowest = std::min<int32_t>(lowest, list_[i].status);
    highest = std::max<int32_t>(highest, list_[i].status);
  }
  return highest - lowest <= context_.keySpanMax;
}

bool PhraseSearch::LengthFits(size_t first, size_t last) const {
  if (context_.lengthMax < 0) return true;
  return int64_t(list_[last].time()) + list_[last].duration() - int64_t(list_[first].time()) <= context_.lengthMax;
}

bool PhraseSearch::NothingStartsUnder(size_t last) const {
  // A start exactly at the end is allowed. Only the last note needs this test, as MatchPattern
  // already refused a gap shorter than the note before it.
  const int64_t end = int64_t(list_[last].time()) + list_[last].duration();
  for (size_t i = last + 1; !list_[i].isEnd() && int64_t(list_[i].time()) < end; ++i)
    if (list_[i].isNote()) return false;
  return true;
}

}  // namespace qv
