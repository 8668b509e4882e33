#include <array>

#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

namespace {

// The keys of one bar's notes with their counts, cleared key by key, so
// that a bar costs only its own notes.
class BarKeys {
 public:
  void Count(uint8_t key) {
    if (counts_[key]++ == 0) touched_[touchedCount_++] = key;
    ++notes_;
  }
  bool empty() const { return notes_ == 0; }

  // Enough of the bar's keys lie within the mask; a bar whose shares all
  // truncate to 0 has no key to judge and does not fit.
  bool FitsMask(const K30Params& params) const {
    int32_t keys = 0;
    int32_t fits = 0;
    for (int i = 0; i < touchedCount_; ++i) {
      const uint8_t key = touched_[size_t(i)];
      const int32_t share = int32_t(int64_t(counts_[key]) * 100 / notes_);
      if (share == 0) continue;
      ++keys;
      if (params.maskMin[key] != kNotInMask && params.maskMin[key] <= share && share <= params.maskMax[key]) ++fits;
    }
    return keys > 0 && fits * 100 / keys >= params.maskThreshold;
  }

  void Clear() {
    for (int i = 0; i < touchedCount_; ++i) counts_[touched_[size_t(i)]] = 0;
    touchedCount_ = 0;
    notes_ = 0;
  }

 private:
  std::array<int32_t, kKeyCount> counts_{};
  std::array<uint8_t, kKeyCount> touched_{};
  int touchedCount_ = 0;
  int32_t notes_ = 0;
};

}  // namespace

bool AnalyseMask(const K30Analysis& a) {
  const int32_t bar = a.steps.bar;
  const int32_t eighth = a.steps.eighth;
  if (bar <= 0 || eighth <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  BarKeys keys;
  size_t first = 0;
  for (int64_t b = cursor.NextGroup(0, bar, NoteCursor::Passed::EndedByStart, first); b >= 0 && b <= a.length / bar;
       b = cursor.NextGroup(b + 1, bar, NoteCursor::Passed::EndedByStart, first)) {
    const int64_t s = b * bar;
    const int64_t e = s + bar;
    keys.Clear();
    for (size_t i = first; i < a.noteCount && a.notes[i].time() < e; ++i)
      if (NoteEnd(a.notes[i]) > s) keys.Count(a.notes[i].status);
    if (!keys.empty() && keys.FitsMask(a.params) && !a.markers.AppendEach(s, eighth, bar / eighth, 15)) return false;
  }
  return true;
}

}  // namespace qv
