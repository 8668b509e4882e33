// The octave and note-length analyses: per group of eighths, the extremes
// of one property of the notes sounding in it, written as two markers (one
// when both are alike) on every eighth of the group.
#include <algorithm>

#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

namespace {

template <typename Value, typename ToKey>
bool MarkExtremes(const K30Analysis& a, int16_t groupEighths, int32_t offset, Value value, ToKey toKey) {
  const int64_t g = int64_t(groupEighths) * a.steps.eighth;
  if (g <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  size_t first = 0;
  for (int64_t i = cursor.NextGroup(0, g, NoteCursor::Passed::EndedByStart, first); i >= 0 && i <= a.length / g;
       i = cursor.NextGroup(i + 1, g, NoteCursor::Passed::EndedByStart, first)) {
    const int64_t s = i * g;
    const int64_t e = s + g;
    bool any = false;
    int32_t highest = 0;
    int32_t lowest = 0;
    for (size_t n = first; n < a.noteCount && a.notes[n].time() < e; ++n) {
      if (NoteEnd(a.notes[n]) <= s) continue;
      const int32_t v = value(a.notes[n]);
      highest = any ? std::max(highest, v) : v;
      lowest = any ? std::min(lowest, v) : v;
      any = true;
    }
    if (!any) continue;
    const int highKey = toKey(highest);
    const int lowKey = toKey(lowest);
    const int64_t t = s + offset;
    if (!a.markers.AppendEach(t, a.steps.eighth, groupEighths, highKey)) return false;
    if (lowKey != highKey && !a.markers.AppendEach(t, a.steps.eighth, groupEighths, lowKey)) return false;
  }
  return true;
}

// The first threshold a length exceeds, from whole notes down to 0 ticks.
int LengthClass(int32_t length, int32_t ticksPerQuarter) {
  static constexpr int32_t kPer480[] = {10880, 5440, 2720, 1360, 680, 340, 170, 85, 43, 21};
  for (int i = 0; i < 10; ++i)
    if (length > ticksPerQuarter * kPer480[i] / 480) return i;
  return 10;
}

}  // namespace

bool AnalyseOctaves(const K30Analysis& a) {
  return MarkExtremes(
      a, a.params.octaveGroup, a.steps.sixtyFourth, [](const EventRecord& note) { return int32_t(note.status); },
      [](int32_t key) { return key / 12; });
}

bool AnalyseLengths(const K30Analysis& a) {
  const int32_t tpq = a.steps.tpq;
  return MarkExtremes(
      a, a.params.lengthGroup, a.steps.thirtySecond, [](const EventRecord& note) { return int32_t(note.duration()); },
      [tpq](int32_t length) { return LengthClass(length, tpq); });
}

}  // namespace qv
