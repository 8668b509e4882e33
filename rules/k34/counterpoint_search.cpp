/*
 * Searches depth first for a line of pitches, one onset at a time, on an explicit stack of levels.
 * Setup makes the keys relative to the tonic, copies them as the reference and lays out the
 * timing. Run enters a level, which scores sixteen steps for a starting counter-voice and keeps
 * the cheapest sums, then takes the cheapest one left and pushes a level further on. The levels
 * share one CounterpointLine, so a pitch is written there before later notes are scored.
 * costBound_, bestTotal_ and lastPosition_ steer the pruning and the way forward; the first
 * recorded line sets stopFlag_, which empties the stack.
 */
#include "counterpoint_search.h"

#include <algorithm>
#include <cstdlib>

#include "candidate_cost.h"
#include "candidate_view.h"
#include "counterpoint_tables.h"
#include "rhythm_chooser.h"

namespace qv {

namespace {

struct SearchCandidate {
  int32_t total;
  uint32_t steps;  // per counter-voice v, its candidate less 1 in bits 4(v-1) to 4v-1
};

// pathCost sums the candidates taken on the way here and none of this level's own. The first count
// candidates are filled, cheapest first, and taken is the index of the next one to try. entered
// tells the first visit from a return.
struct SearchLevel {
  int32_t position;
  int32_t pathCost;
  int32_t nextPosition;
  int32_t count;
  int32_t taken;
  bool entered;
  SearchCandidate candidates[kCandidateCount];
};

// The positions a search reaches are multiples of the shortest length the
// species gives (and of the 16 added to pass a position already reached).
int32_t PositionStep(int species) {
  switch (species) {
    case 2: case 4: return 4;
    case 3: return 2;
    default: return 8;
  }
}

// Truncates, so a small positive bound still falls: with shrink 0.99, 400 gives 396, 396 gives 392
// and 1 gives 0.
int32_t ScaledDown(int32_t value, float shrink) { return int32_t(float(value) * shrink); }

class Search {
 public:
  Search(CounterpointLine& line, const SearchSettings& settings, SearchLevel* stack, int32_t stackCapacity,
         SearchStatistics& statistics)
      : line_(line),
        voices_(settings.voices),
        species_(settings.species),
        stack_(stack),
        stackCapacity_(stackCapacity),
        statistics_(statistics) {}

  void Setup(const SearchSettings& settings);
  void Run();
  bool solved() const { return stopFlag_; }

 private:
  bool Enter(SearchLevel& level);
  int32_t NextPosition(int32_t position) const;
  int32_t GenerateCandidates(SearchLevel& level, int32_t costSoFar, int v, int32_t limit, uint32_t steps);
  void Insert(SearchLevel& level, int32_t total, uint32_t steps, int32_t& limit);
  void Take(const SearchLevel& level, const SearchCandidate& candidate);
  void RecordSolution(int32_t pathCost, int32_t candidateCost);
  void MendPenultimateApproach(int v);
  bool OtherVoiceHasPitchClass(int32_t q, int32_t k, int v) const;
  void SetVoiceTiming(int v, RhythmChooser& rhythm);

  CounterpointLine& line_;
  const int voices_;
  const int species_;
  SearchLevel* const stack_;
  const int32_t stackCapacity_;
  SearchStatistics& statistics_;

  int32_t lastOnset_ = 0;
  int32_t costBound_ = 0;
  float shrink_ = 1;
  int32_t nodeCount_ = 0;
  int32_t nodeBudget_ = 0;
  int32_t bestTotal_ = kForbidden;
  bool stopFlag_ = false;
  int32_t lastPosition_ = 0;
};

// Only the last counter-voice moves in the chosen species; the others go note against note. In
// species 1 to 4 the last note starts with the reference's last: for n = 5, species 2 has 9 notes
// and species 3 has 17, and both end at onset 32.
void Search::SetVoiceTiming(int v, RhythmChooser& rhythm) {
  const CounterpointArrays& a = line_.arrays();
  const int32_t n = a.noteCounts[0];
  int32_t count = 0;
  if (species_ == 1 || v < voices_) {
    count = n;
    std::fill(a.noteLengths + 1, a.noteLengths + count + 1, 8);
  } else if (species_ == 2 || species_ == 4 || species_ == 3) {
    const int32_t length = species_ == 3 ? 2 : 4;
    count = species_ == 3 ? 4 * n - 3 : 2 * n - 1;
    std::fill(a.noteLengths + 1, a.noteLengths + count + 1, length);
  } else {
    // Leaves room for the 8 lengths a pattern may add and for the closing note.
    for (int32_t k = 1; k < n && count + 9 < a.entries; ++k) {
      int32_t appended = count;
      rhythm.AppendPattern(a.noteLengths + 1, appended);
      count = appended;
    }
    ++count;
  }
  a.noteLengths[count] = 8;
  int32_t onset = 0;
  for (int32_t k = 1; k <= count; ++k) {
    a.noteOnsets[k] = onset;
    onset += a.noteLengths[k];
  }
  a.noteCounts[v] = count;
}

void Search::Setup(const SearchSettings& settings) {
  const CounterpointArrays& a = line_.arrays();
  const int32_t n = settings.notes;
  // One voice in species 1 gives a shrink of 0.99 every 1250 levels; more voices or a higher
  // species shrink the bound harder and more often.
  shrink_ = float(1 - voices_ * species_ * 0.01);
  nodeBudget_ = (6 - voices_) * (6 - species_) * 50;
  lastPosition_ = 0;
  line_.scaleMode = settings.scaleMode;
  lastOnset_ = 8 * n - 8;
  a.noteCounts[0] = n;
  bestTotal_ = kForbidden;
  stopFlag_ = false;
  nodeCount_ = 0;

  line_.tonic = PitchClass(a.pitchLine[n]);
  for (int32_t k = 1; k <= n; ++k) {
    a.pitchLine[k] -= line_.tonic;
    a.noteLengths[k] = 8;
    a.noteOnsets[k] = 8 * (k - 1);
  }
  // The reference is a copy of the melody as it came in: the line itself
  // would be in unison with it at every previous note, leaving the last
  // note no pitch it may end on.
  std::copy(a.pitchLine + 1, a.pitchLine + n + 1, a.referenceLine + 1);
  RhythmChooser rhythm;
  for (int v = 1; v <= voices_; ++v) {
    SetVoiceTiming(v, rhythm);
    // Written after the reference was copied, so the reference keeps the melody's own first note
    // even where the given key differs.
    a.pitchLine[1] = settings.firstKeys[v - 1] - line_.tonic;
  }
  costBound_ = voices_ == 1 ? 400 : kForbidden;
  line_.Prepare();
}

// The smallest onset after the notes sounding at position, over all voices;
// -1 when no voice has a further note.
int32_t Search::NextPosition(int32_t position) const {
  int32_t next = -1;
  for (int v = 0; v <= voices_; ++v) {
    const int32_t note = line_.NoteSoundingAt(v, position);
    if (note == 0 || note + 1 > line_.noteCount(v)) continue;
    const int32_t onset = line_.onset(note + 1);
    // A further note starts later than 0, so a zero onset counts as no note.
    if (onset != 0 && (next < 0 || onset < next)) next = onset;
  }
  return next;
}

bool Search::Enter(SearchLevel& level) {
  if (stopFlag_ || level.pathCost > costBound_) return false;
  ++statistics_.levels;
  // When the budget is used up the bound tightens and the count starts again, so a long search
  // accepts ever fewer paths.
  if (++nodeCount_ == nodeBudget_) {
    costBound_ = ScaledDown(costBound_, shrink_);
    nodeCount_ = 0;
  }
  level.nextPosition = NextPosition(level.position);
  level.count = 0;
  level.taken = 0;
  if (level.nextPosition < 0) return true;
  for (int v = 1; v <= voices_; ++v) {
    if (line_.NoteStartingAt(v, level.nextPosition) == 0) continue;
    // The first voice that starts here roots the recursion, which reaches the later voices itself.
    // The limit is what the path can still spend before it reaches bestTotal_.
    GenerateCandidates(level, 0, v, bestTotal_ - level.pathCost, 0);
    break;
  }
  return true;
}

int32_t Search::GenerateCandidates(SearchLevel& level, int32_t costSoFar, int v, int32_t limit, uint32_t steps) {
  const int32_t i = line_.NoteStartingAt(v, level.nextPosition);
  const int species = v == voices_ ? species_ : 1;
  int nextVoice = v + 1;
  while (nextVoice <= voices_ && line_.NoteStartingAt(nextVoice, level.nextPosition) == 0) ++nextVoice;
  for (int c = 1; c <= kCandidateCount; ++c) {
    const int32_t pitch = line_.pitch(i - 1) + kCandidateSteps[c];
    // Scored before SetPitch, so entry i still holds what the candidate before left there. The
    // write then comes before the limit test, because the voices scored deeper in the recursion
    // read this pitch.
    const int32_t cost = CandidateCost(line_, i, pitch, v, voices_, species, limit);
    ++statistics_.costCalls;
    const int32_t total = costSoFar + cost;
    line_.SetPitch(i, pitch);
    if (total >= limit) continue;
    // Four bits per voice hold c - 1: candidate 3 of voice 2 adds 2 << 4 = 32. A voice without a
    // note here leaves its bits 0, and Take skips it.
    const uint32_t withThis = steps | uint32_t(c - 1) << (4 * (v - 1));
    if (v < voices_) {
      if (nextVoice <= voices_) limit = GenerateCandidates(level, total, nextVoice, limit, withThis);
    } else {
      Insert(level, total, withThis, limit);
    }
  }
  return limit;
}

// The 16 cheapest in ascending order, a newcomer behind its equals.
void Search::Insert(SearchLevel& level, int32_t total, uint32_t steps, int32_t& limit) {
  // Once the list is full, a newcomer no cheaper than the last entry lowers the limit, so later
  // candidates as dear as it are dropped before they get here.
  if (level.count == kCandidateCount && total >= level.candidates[kCandidateCount - 1].total) {
    limit = std::min(limit, total);
    return;
  }
  // In a full list this is the last slot, so the dearest candidate is the one overwritten.
  int32_t at = std::min(level.count, kCandidateCount - 1);
  while (at > 0 && level.candidates[at - 1].total > total) {
    level.candidates[at] = level.candidates[at - 1];
    --at;
  }
  level.candidates[at] = {total, steps};
  level.count = std::min(level.count + 1, kCandidateCount);
}

void Search::Take(const SearchLevel& level, const SearchCandidate& candidate) {
  for (int v = 1; v <= voices_; ++v) {
    const int32_t note = line_.NoteStartingAt(v, level.nextPosition);
    if (note == 0) continue;
    const int step = int(candidate.steps >> (4 * (v - 1)) & 0xF) + 1;
    // Steps count from the note before, which a level further down the stack has already settled.
    line_.SetPitch(note, line_.pitch(note - 1) + kCandidateSteps[step]);
  }
}

bool Search::OtherVoiceHasPitchClass(int32_t q, int32_t k, int v) const {
  const int32_t t = line_.onset(k);
  // Classes keep their sign, so pitch -1 has class -1 and does not match q = 11.
  if (PitchClass(line_.ReferenceAt(t)) == q) return true;
  for (int w = 1; w <= voices_; ++w) {
    if (w == v) continue;
    const int32_t note = line_.NoteSoundingAt(w, t);
    if (note != 0 && PitchClass(line_.pitch(note)) == q) return true;
  }
  return false;
}

// Before a penultimate note outside the scale, the notes that lead up to
// it by small steps are raised towards it.
void Search::MendPenultimateApproach(int v) {
  const int32_t penultimate = line_.noteCount(v) - 1;
  if (penultimate < 1 || InScale(line_.scaleMode, PitchClass(line_.pitch(penultimate)))) return;
  // Walks backwards and stops at the first note that fails a test; note 1 is never changed. A
  // raised note is what the next earlier one is measured against.
  for (int32_t k = penultimate - 1; k >= 2; --k) {
    const int32_t pc = PitchClass(line_.pitch(k));
    if ((pc >= 1 && pc <= 7) || pc < 0) break;
    if (std::abs(line_.pitch(k) - line_.pitch(k + 1)) > 2) break;
    const int32_t reached = std::abs(line_.pitch(k) - line_.pitch(k - 1));
    if (reached == 0 || reached == 5 || reached == 7 || reached == 12) break;
    if (OtherVoiceHasPitchClass(11, k, v)) break;
    // Measured from the penultimate note, not from the neighbour: in 8 9 11, if no test stops the
    // walk, 9 lies 2 below and stays, while 8 lies 3 below and becomes 9.
    const int32_t below = line_.pitch(penultimate) - line_.pitch(k);
    if (below == 1 || below == 3) line_.SetPitch(k, line_.pitch(k) + 1);
  }
}

void Search::RecordSolution(int32_t pathCost, int32_t candidateCost) {
  for (int v = 1; v <= voices_; ++v) MendPenultimateApproach(v);
  // The total is the one the search added up; the mended notes are not scored again.
  bestTotal_ = pathCost + candidateCost;
  costBound_ = std::min(costBound_, ScaledDown(bestTotal_, shrink_));
  stopFlag_ = true;
  const CounterpointArrays& a = line_.arrays();
  int32_t last = 0;
  for (int v = 0; v <= voices_; ++v) last = std::max(last, a.noteCounts[v]);
  for (int32_t k = 0; k <= last; ++k) a.bestLine[k] = a.pitchLine[k] + line_.tonic;
}

void Search::Run() {
  int32_t depth = 0;
  stack_[depth++] = SearchLevel{0, 0, 0, 0, 0, false, {}};
  while (depth > 0) {
    SearchLevel& level = stack_[depth - 1];
    if (!level.entered) {
      level.entered = true;
      if (!Enter(level)) {
        --depth;
        continue;
      }
    } else {
      // Back from a child, or from a recorded solution.
      if (level.position == 0) costBound_ = ScaledDown(bestTotal_, shrink_);
      if (stopFlag_) {
        --depth;
        continue;
      }
    }
    if (level.taken >= level.count) {
      --depth;
      continue;
    }
    const SearchCandidate& candidate = level.candidates[level.taken];
    const int32_t reached = level.pathCost + candidate.total;
    // Candidates ascend, so the first one too dear ends the level. The last note is held to
    // bestTotal_ alone: a path of 350 plus a closing 103 passes although the bound is 400.
    if (level.nextPosition < lastOnset_ ? costBound_ <= reached : bestTotal_ <= reached) {
      --depth;
      continue;
    }
    ++level.taken;
    Take(level, candidate);
    // Positions never go back, which is what ends the search: with lastPosition_ at 24, a level
    // whose next onset is 16 sends its child to 40.
    const int32_t child = level.nextPosition <= lastPosition_ ? lastPosition_ + 16 : level.nextPosition;
    lastPosition_ = child;
    if (child < lastOnset_ && depth < stackCapacity_) {
      stack_[depth++] = SearchLevel{child, reached, 0, 0, 0, false, {}};
    } else if (child >= lastOnset_) {
      RecordSolution(level.pathCost, candidate.total);
    }
  }
}

}  // namespace

size_t SearchStackBytes(const SearchSettings& settings) {
  // Positions on one path rise by at least the step, so this many levels suffice: 9 notes in
  // species 1 need 64 / 8 + 1 = 9.
  const int64_t levels = int64_t(std::max(settings.notes - 1, 0)) * 8 / PositionStep(settings.species) + 1;
  return size_t(levels) * sizeof(SearchLevel);
}

bool SetupSearch(CounterpointLine& line, const SearchSettings& settings, void* stack,
                 SearchStatistics& statistics) {
  // Worked out from the settings again, so the caller must have sized the stack with the same
  // ones.
  const int32_t capacity = int32_t(SearchStackBytes(settings) / sizeof(SearchLevel));
  Search search(line, settings, static_cast<SearchLevel*>(stack), capacity, statistics);
  search.Setup(settings);
  search.Run();
  return search.solved();
}

}  // namespace qv
