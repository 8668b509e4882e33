/*
 * Filters the list into a caller's array, then edits durations there in place. The loops count on
 * one end record closing the array and leave it unchanged.
 */
#include "k30_work_copies.h"

#include "event_list_tidying.h"

namespace qv {

size_t MakeAnalysisCopy(const EventRecord* records, size_t endIndex, EventRecord* copy) {
  size_t count = 0;
  for (size_t i = 0; i < endIndex; ++i)
    if (records[i].isNote() && records[i].status >= kFirstAnalysedKey) copy[count++] = records[i];
  // Needs room for endIndex + 1 records at worst.
  copy[count++] = records[endIndex];
  return count;
}

int32_t TrimToNextNote(const EventRecord* notes, size_t index) {
  const EventRecord& note = notes[index];
  const int64_t end = int64_t(note.time()) + note.duration();
  // A note starting exactly at the end counts too: time 100, duration 50, next at 150 gives 49.
  for (size_t i = index + 1; !notes[i].isEnd() && notes[i].time() <= end; ++i)
    if (notes[i].isNote()) return int32_t(notes[i].time()) - int32_t(note.time()) - 1;
  return note.duration();
}

void TrimOverlaps(EventRecord* notes, size_t& count, int32_t trimMax) {
  bool dropped = false;
  for (size_t i = 0; i + 1 < count; ++i) {
    const int32_t keep = TrimToNextNote(notes, i);
    const int32_t duration = notes[i].duration();
    // An overlap above trimMax stays whole: with trimMax 20, cutting 50 to 19 would take 31.
    if (keep >= duration || duration - keep > trimMax) continue;
    if (keep >= 1) {
      notes[i].setDuration(uint16_t(keep));
    } else {
      // Later passes look only forward, so they don't meet this record again.
      notes[i].markDeleted();
      dropped = true;
    }
  }
  if (!dropped) return;
  EventRecord* cursor = notes + count;
  int32_t bytes = int32_t(count * sizeof(EventRecord));
  CompactDeleted(notes, cursor, bytes);
  count = size_t(cursor - notes);
}

void ShortenForPolyphony(EventRecord* notes, size_t count, int32_t sixteenth) {
  for (size_t i = 0; i + 1 < count; ++i) {
    int32_t duration = notes[i].duration();
    // 100 becomes 75; below 4 the shift yields 0 and nothing changes.
    if (duration < sixteenth) duration -= duration >> 2;
    notes[i].setDuration(uint16_t(duration == 0 ? 1 : duration));
  }
}

}  // namespace qv
