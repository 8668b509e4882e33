#pragma once
// The analyses visit their groups from the start of the part on. A note that
// has ended before a group starts cannot reach that group or any later one,
// so each scan begins past such notes instead of at the first note; the
// notes are in time order, so the scan of a group ends at its end.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

inline int64_t NoteEnd(const EventRecord& note) { return int64_t(note.time()) + note.duration(); }

class NoteCursor {
 public:
  NoteCursor(const EventRecord* notes, size_t noteCount) : notes_(notes), count_(noteCount) {}

  // Passes the leading notes that end at or before start (before it, when
  // a note ending at start still counts), and returns the first left.
  size_t SkipEndedBy(int64_t start, bool endAtStartCounts) {
    while (first_ < count_ && (NoteEnd(notes_[first_]) < start ||
                               (!endAtStartCounts && NoteEnd(notes_[first_]) == start)))
      ++first_;
    return first_;
  }
  // Passes the notes that start before start.
  size_t SkipStartedBefore(int64_t start) {
    while (first_ < count_ && notes_[first_].time() < start) ++first_;
    return first_;
  }
  // Which notes a group can no longer see: those ended by its start, or
  // those started before it.
  enum class Passed { EndedByStart, StartedBefore };

  // The first group from index on, of groups length ticks long, that a
  // note not yet passed can reach; first is that note. Groups no note
  // reaches are skipped. -1 when every note is passed. The index only
  // rises from call to call.
  int64_t NextGroup(int64_t index, int64_t length, Passed passed, size_t& first) {
    for (;;) {
      const int64_t start = index * length;
      first = passed == Passed::EndedByStart ? SkipEndedBy(start, false) : SkipStartedBefore(start);
      if (first == count_) return -1;
      const int64_t onset = notes_[first].time();
      if (onset < start + length) return index;
      index = onset / length;
    }
  }
  // One past the last note starting before end, from index on.
  size_t StartingBefore(size_t index, int64_t end) const {
    while (index < count_ && notes_[index].time() < end) ++index;
    return index;
  }

 private:
  const EventRecord* notes_;
  size_t count_;
  size_t first_ = 0;
};

}  // namespace qv
