#include <algorithm>
#include <vector>

#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

bool AnalysePolyphony(const K30Analysis& a, const EventRecord* notes) {
  const int32_t eighth = a.steps.eighth;
  if (eighth <= 0) return true;
  // One counter per tick of the window and one for the tick at its end,
  // which a note reaching past the window also counts.
  std::vector<int32_t> counters(size_t(eighth) + 1);
  NoteCursor cursor(notes, a.noteCount);
  size_t first = 0;
  for (int64_t w = cursor.NextGroup(0, eighth, NoteCursor::Passed::EndedByStart, first);
       w >= 0 && w <= a.length / eighth; w = cursor.NextGroup(w + 1, eighth, NoteCursor::Passed::EndedByStart, first)) {
    const int64_t s = w * eighth;
    const int64_t e = s + eighth;
    std::fill(counters.begin(), counters.end(), 0);
    for (size_t i = first; i < a.noteCount && notes[i].time() < e; ++i) {
      const int64_t end = NoteEnd(notes[i]);
      if (end <= s) continue;
      const int64_t from = std::max<int64_t>(notes[i].time(), s) - s;
      const int64_t to = std::min(end, e) - s;
      for (int64_t k = from; k <= to; ++k) ++counters[size_t(k)];
    }
    const int32_t most = *std::max_element(counters.begin(), counters.end() - 1);
    if (most > 0 && !a.markers.Append(s, most - 1 > 11 ? 14 : most - 1)) return false;
  }
  return true;
}

}  // namespace qv
