#pragma once
// The walk that lays a slot curve over each note of a phrase or run: the
// records of the kind inside a note's steps are rescaled in place and
// stepped between, the ones outside only update the value in force.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "phrase_curves.h"
#include "stepped_curve.h"

namespace qv {

struct NoteSlotWalk {
  CurveRecordKind kind;
  uint8_t channel;     // of the records appended
  size_t regionStart;  // the region's records: [regionStart, regionEnd)
  size_t regionEnd;
  int32_t noteCount;   // the walk stops after this many notes
  int32_t step;        // > 0
};

// At the k-th note of the region (time M, duration D as it stands now) the
// walk goes back to the first record of the list at time M and steps
// M, M + step, ... below M + D with shape(value, position, D, NoteSlot k).
// inForce starts as the value in force at the region's start and ends as the
// unscaled value last met. false: the list was full and is gone.
template <typename SlotShape>
bool WalkNoteSlots(RuleList& list, const NoteSlotWalk& walk, SlotShape&& shape, int32_t& inForce,
                   int32_t& comparison) {
  size_t i = walk.regionStart;
  for (int32_t k = 0; i < walk.regionEnd && k < walk.noteCount;) {
    const EventRecord& record = list[i];
    if (!record.isNote()) {
      if (walk.kind.Matches(record)) inForce = walk.kind.Read(record);
      ++i;
      continue;
    }
    const int64_t start = record.time();
    const int64_t length = record.duration();
    size_t visit = i;
    while (visit > 0 && int64_t(list[visit - 1].time()) == start) --visit;
    const NoteSlot slot{walk.noteCount, k};
    const CurveStepping stepping{walk.kind, walk.channel, start, start + length, walk.step};
    auto slotShape = [&](int32_t value, int64_t position) { return shape(value, position, length, slot); };
    if (!StepCurve(list, stepping, visit, slotShape, inForce, comparison)) return false;
    i = std::max(i + 1, visit);
    ++k;
  }
  return true;
}

}  // namespace qv
