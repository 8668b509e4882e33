#pragma once
// Where a note lies, for the per-note rules' position test, measured as the
// rule's position mode says. The test passes when the position lies in the
// window (ticks, both ends included) or is exactly -1. A forward scan asks
// for its notes in list order, so the marker searches run along with it
// instead of starting again at every note.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

enum class NotePosition : int16_t {
  Anywhere = 0,           // the test passes
  InBar = 1,              // onset modulo the ticks per bar
  FromPreviousOnset = 2,  // from the previous note's onset; none: passes
  FromPreviousEnd = 3,    // from the previous note's end; none: passes
  FromMarkerOff = 4,      // from the nearest earlier marker off; none: from the first record
  ToNextMarker = 5,       // to the first marker or the end record after the note (0 or less)
};

// K21 numbers its four modes 0, 1, 2 and 3; its 2 and 3 are 4 and 5 here.
// Anything else becomes a mode that no note passes.
int16_t PositionModeOfK21(int16_t mode);

class PositionTest {
 public:
  // A mode outside 0..5, or a bar of 0 ticks in mode 1, fails every note.
  PositionTest(const EventRecord* list, int16_t mode, int32_t low, int32_t high, int16_t ticksPerBar);

  // list[index] is a note; previous is the last note before it, or null.
  bool Passes(size_t index, const EventRecord* previous);

 private:
  // The time of the nearest marker off before list[index] (of the first
  // record without one), and of the first marker or end record after it.
  int64_t MarkerOffBefore(size_t index);
  int64_t MarkerAfter(size_t index);

  const EventRecord* list_;
  int16_t mode_;
  int32_t low_;
  int32_t high_;
  int16_t ticksPerBar_;
  size_t markerOffScanned_ = 0;  // records before this one have been looked at for mode 4
  int64_t markerOffTime_ = -1;   // the latest marker off among them; -1: none
  size_t nextMarker_ = 0;        // mode 5: the first marker or end record after the last note asked for
};

}  // namespace qv
