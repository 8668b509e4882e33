#include "k30_analyses.h"
#include "key_histogram.h"
#include "note_cursor.h"

namespace qv {

namespace {

// A bar fits when enough of its keys lie within the mask; a bar whose
// shares all truncate to 0 has no key to judge and does not fit.
bool FitsMask(const K30Params& params, const KeyHistogram& shares) {
  int32_t keys = 0;
  int32_t fits = 0;
  for (int k = 0; k < kKeyCount; ++k) {
    if (shares[size_t(k)] == 0) continue;
    ++keys;
    if (params.maskMin[k] != kNotInMask && params.maskMin[k] <= shares[size_t(k)] &&
        shares[size_t(k)] <= params.maskMax[k])
      ++fits;
  }
  return keys > 0 && fits * 100 / keys >= params.maskThreshold;
}

}  // namespace

bool AnalyseMask(const K30Analysis& a) {
  const int32_t bar = a.steps.bar;
  const int32_t eighth = a.steps.eighth;
  if (bar <= 0 || eighth <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  KeyHistogram shares;
  for (int64_t b = 0; b <= a.length / bar; ++b) {
    const int64_t s = b * bar;
    const int64_t e = s + bar;
    const size_t first = cursor.SkipEndedBy(s, false);
    // The first note not yet ended reaches the bar unless it starts after it.
    if (first == a.noteCount || a.notes[first].time() >= e) continue;
    const int32_t counted = CountKeyShares(shares, [&](auto&& count) {
      for (size_t i = first; i < a.noteCount && a.notes[i].time() < e; ++i)
        if (NoteEnd(a.notes[i]) > s) count(a.notes[i]);
    });
    if (counted > 0 && FitsMask(a.params, shares) && !a.markers.AppendEach(s, eighth, bar / eighth, 15)) return false;
  }
  return true;
}

}  // namespace qv
