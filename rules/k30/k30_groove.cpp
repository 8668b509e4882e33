/*
 * Describes the timing of each group of eighths by its note onsets. It looks for the small shift
 * that would bring the most onsets onto the sixteenth or sextuplet grid, then for the coarsest
 * grid that the onsets share, and last checks whether the note ends share it too. The onsets sit
 * in a work buffer taken and given back once per group, and the findings go out as separate runs
 * of markers.
 */
#include <cstdint>

#include "grid_fit.h"
#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

namespace {

constexpr int kMaxShift = 10;
constexpr int kLargeShift = 5;

struct Shift {
  int count = 0;
  int d = 0;
};

// The shift of -10 to 10 ticks that puts the most onsets on the grid; the
// first of equals wins, and no onset on the grid gives none.
Shift BestShift(const int64_t* onsets, size_t count, int32_t grid, int32_t tolerance) {
  Shift best;
  for (int d = -kMaxShift; d <= kMaxShift; ++d) {
    int hits = 0;
    for (size_t i = 0; i < count; ++i) hits += OnGrid(onsets[i] + d, grid, tolerance) ? 1 : 0;
    // Starting from a count of 0, a shift must gain at least one hit to be taken. With tolerance 0
    // and grid 120, onsets 117 and 237 give a count of 2 at d = 3.
    if (hits > best.count) best = {hits, d};
  }
  return best;
}

struct GridClass {
  int count;
  int value;
};

// The coarsest of the eleven grids that the most times are exact multiples
// of; class 0 stands first even when its grid is 0.
GridClass FinestGridKept(const int64_t* times, size_t count, int32_t tpq) {
  const int32_t grids[] = {tpq / 24, tpq / 16, tpq / 12, tpq / 8, tpq / 6, tpq / 4,
                           tpq / 3,  tpq / 2,  tpq,      2 * tpq, 4 * tpq};
  GridClass best{0, 0};
  for (int c = 0; c < 11; ++c) {
    if (grids[c] == 0) continue;
    int multiples = 0;
    for (size_t i = 0; i < count; ++i) multiples += times[i] % grids[c] == 0 ? 1 : 0;
    // On a tie the later, coarser grid replaces the finer one. At 480 ticks per quarter, times 0,
    // 240 and 480 are all multiples of 240 but not all of 480, so the class is 7.
    if (c == 0 || multiples >= best.count) best = {multiples, c};
  }
  return best;
}

// Overwrites onsets with the note ends, so the shift and the start class must be worked out first.
// notes and onsets run in parallel, both from the group's first note.
bool MarkGroup(const K30Analysis& a, int64_t* onsets, const EventRecord* notes, size_t count, int64_t t0) {
  const int markers = a.params.grooveMarkers;
  const int32_t eighth = a.steps.eighth;
  const Shift sixteenths = BestShift(onsets, count, a.steps.sixteenth, a.params.gridTolerance);
  const Shift triplets = BestShift(onsets, count, a.steps.sextuplet, a.params.gridTolerance);
  const Shift shift = sixteenths.count >= triplets.count ? sixteenths : triplets;
  if (shift.count != 0 && shift.d != 0) {
    const int magnitude = shift.d < 0 ? -shift.d : shift.d;
    // A positive shift means the notes lie ahead of the grid (key 14), a negative one behind it
    // (key 15).
    if (!a.markers.AppendEach(t0, eighth, markers, shift.d > 0 ? 14 : 15)) return false;
    if (!a.markers.AppendEach(t0, eighth, markers, magnitude >= kLargeShift ? 13 : 12)) return false;
  }
  const GridClass starts = FinestGridKept(onsets, count, a.steps.tpq);
  if (starts.count == 0) return true;
  if (!a.markers.AppendEach(t0, eighth, markers, starts.value)) return false;
  for (size_t i = 0; i < count; ++i) onsets[i] += notes[i].duration();
  if (FinestGridKept(onsets, count, a.steps.tpq).value == starts.value)
    return a.markers.AppendEach(t0, eighth, markers, 11);
  return true;
}

}  // namespace

bool AnalyseGroove(const K30Analysis& a) {
  const int64_t g = int64_t(a.params.grooveGroup) * a.steps.eighth;
  if (g <= 0 || a.steps.sixteenth <= 0 || a.steps.sextuplet <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  size_t first = 0;
  for (int64_t i = cursor.NextGroup(0, g, NoteCursor::Passed::StartedBefore, first); i >= 0 && i <= a.length / g;
       i = cursor.NextGroup(i + 1, g, NoteCursor::Passed::StartedBefore, first)) {
    const int64_t s = i * g;
    const size_t count = cursor.StartingBefore(first, s + g) - first;
    // Without room for the onsets the group is passed over.
    auto* onsets = static_cast<int64_t*>(a.seam.AllocateWork(count * sizeof(int64_t)));
    if (!onsets) continue;
    for (size_t n = 0; n < count; ++n) onsets[n] = a.notes[first + n].time();
    const bool written = MarkGroup(a, onsets, a.notes + first, count, s + a.steps.sixtyFourth + a.steps.thirtySecond);
    // The buffer goes back before the result is looked at, so a full list does not leak it.
    a.seam.FreeWork(onsets);
    if (!written) return false;
  }
  return true;
}

}  // namespace qv
