#include "pair_run_search.h"

#include <algorithm>
#include <cstdlib>

#include "musical_time.h"
#include "priority_rule.h"

namespace qv {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

bool Within(int64_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

struct PairRunSearch::Pair {
  size_t first;
  size_t second;
};

PairRunSearch::PairRunSearch(const RuleList& list, const K3Params& params, uint16_t ticksPerQuarter,
                             const ValuesInForce& running)
    : list_(list),
      params_(params),
      // A run needs one accepted pair: with none it would end on a note
      // that failed the tests.
      countMin_(std::max<int32_t>(params.countMin, 2)),
      pairGapLow_(GapToTicks(params.pairGapMin, ticksPerQuarter)),
      pairGapHigh_(GapToTicks(params.pairGapMax, ticksPerQuarter)),
      gapLow_(GapToTicks(params.gapMin, ticksPerQuarter)),
      gapHigh_(GapToTicks(params.gapMax, ticksPerQuarter)),
      running_(running),
      readAhead_(running) {}

size_t PairRunSearch::NextNote(size_t from) const {
  while (!list_[from].isNote() && !list_[from].isEnd()) ++from;
  return from;
}

// Only the second note's channel and priority are tested: a pair's first
// note may be any note.
bool PairRunSearch::PairFits(const Pair& pair, const Pair* previous, uint8_t channel, int& direction) const {
  const EventRecord& p = list_[pair.first];
  const EventRecord& q = list_[pair.second];
  const int key = p.status;
  const int answer = q.status;
  if (q.channel() != channel) return false;
  if (answer > key && params_.allowRising == 0) return false;
  if (answer < key && params_.allowFalling == 0) return false;
  if (answer == key && params_.intervalMin != 0) return false;
  if (direction == 0) direction = Sign(answer - key);
  if (params_.allowRising != 0 && params_.allowFalling != 0 && answer != key && Sign(answer - key) != direction)
    return false;
  const int step = std::abs(answer - key);
  if (step < params_.intervalMin || step > params_.intervalMax) return false;
  if (previous && !Within(int64_t(p.time()) - list_[previous->first].time(), pairGapLow_, pairGapHigh_)) return false;
  const int64_t gap = int64_t(q.time()) - p.time();
  if (!Within(gap, gapLow_, gapHigh_) || gap < p.duration()) return false;
  if (!NoteTakesPart(q, params_.level)) return false;
  if (!previous) return true;
  const int previousKey = list_[previous->first].status;
  const int previousAnswer = list_[previous->second].status;
  const int previousStep = std::abs(previousAnswer - previousKey);
  if (params_.noWidening != 0 && params_.noNarrowing == 0 && step > previousStep) return false;
  if (params_.noNarrowing != 0 && params_.noWidening == 0 && step < previousStep) return false;
  return Within(std::abs(key - previousKey), params_.leadMoveMin, params_.leadMoveMax) &&
         Within(std::abs(answer - previousAnswer), params_.answerMoveMin, params_.answerMoveMax);
}

int PairRunSearch::CountRun(size_t first, size_t& lastNote) const {
  int count = 1;
  int direction = 0;
  Pair previous{};
  Pair pair{first, 0};
  const uint8_t channel = list_[first].channel();
  for (;;) {
    pair.second = NextNote(pair.first + 1);
    if (list_[pair.second].isEnd() || !PairFits(pair, count > 1 ? &previous : nullptr, channel, direction))
      return count;
    lastNote = pair.second;
    if (++count >= params_.countMax) return count;
    previous = pair;
    pair.first = NextNote(pair.second + 1);
    if (list_[pair.first].isEnd()) return count;
  }
}

bool PairRunSearch::FindNext(PairRun& run) {
  const ValuesInForce base = running_;
  ValuesInForce scratch = readAhead_;
  size_t i = position_;
  for (;;) {
    // The first record at the first note's time is the run's first record.
    int64_t firstTime = -1;
    size_t firstRecord = i;
    for (;; ++i) {
      const EventRecord& record = list_[i];
      if (record.isEnd()) {
        position_ = i;
        return false;
      }
      if (int64_t(record.time()) > firstTime) {
        firstTime = record.time();
        firstRecord = i;
      }
      if (record.isNote()) break;
      if (i >= valuesRead_) scratch.Pass(record, 0);
    }
    size_t lastNote = i;
    if (CountRun(i, lastNote) >= countMin_) {
      running_ = scratch;
      run.firstRecord = firstRecord;
      run.lastNote = lastNote;
      run.channel = list_[i].channel();
      run.start = firstTime;
      run.base = base;
      Measure(run);
      position_ = lastNote + 1;
      return true;
    }
    // Dropped: tried again one note later, the values passed kept. (From
    // the record after the first record at its time, the same note would
    // start the same run again.)
    ++i;
  }
}

// Every note from the first record to the last raises B; the tempo and
// wheel records up to B, past the run too, carry the values in force. The
// records on from there to the next note are read ahead for the next
// search: the run's shaping may rescale them, up to the end of a last note
// it lengthens, which reaches the next note's onset at most. Those read for
// an earlier run, under whose zones the run may start, are not read again.
void PairRunSearch::Measure(PairRun& run) {
  run.end = run.start;
  for (size_t i = run.firstRecord; i <= run.lastNote; ++i) {
    const EventRecord& record = list_[i];
    if (record.isNote()) run.end = std::max(run.end, int64_t(record.time()) + record.duration());
    if (i >= valuesRead_) running_.Pass(record, 0);
  }
  size_t i = std::max(run.lastNote + 1, valuesRead_);
  for (; !list_[i].isEnd() && int64_t(list_[i].time()) <= run.end; ++i) running_.Pass(list_[i], 0);
  run.atEnd = running_;
  readAhead_ = running_;
  for (; !list_[i].isEnd() && !list_[i].isNote(); ++i) readAhead_.Pass(list_[i], 0);
  valuesRead_ = i;
}

}  // namespace qv
