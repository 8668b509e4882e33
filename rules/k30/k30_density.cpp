/*
 * Counts the notes starting in each group of eighths and writes the count as a marker key, for
 * empty groups too.
 */
#include <algorithm>

#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

bool AnalyseDensity(const K30Analysis& a) {
  const int64_t g = int64_t(a.params.grooveGroup) * a.steps.eighth;
  if (g <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  for (int64_t i = 0; i <= a.length / g; ++i) {
    const int64_t s = i * g;
    const int64_t e = s + g;
    int starts = 0;
    bool held = false;
    for (size_t n = cursor.SkipEndedBy(s, true); n < a.noteCount && a.notes[n].time() < e; ++n) {
      if (a.notes[n].time() >= s) ++starts;
      if (NoteEnd(a.notes[n]) >= s) held = true;
    }
    // Keys 0 to 11 stand for 1 to 12 or more starts; without a start, 14 means a held note and 15
    // silence.
    const int key = starts > 0 ? std::min(starts - 1, 11) : held ? 14 : 15;
    if (!a.markers.AppendEach(s + a.steps.sixteenth, a.steps.eighth, a.params.grooveGroup, key)) return false;
  }
  return true;
}

}  // namespace qv
