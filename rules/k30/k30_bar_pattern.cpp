/*
 * Finds, for each bar with sounding notes, the stored pattern its rhythm agrees with best, and
 * marks that pattern's number on the bar's eighths. The meter picks a group of 16 patterns; a
 * meter without a group ends the analysis with nothing written. The bar's onsets first vote for a
 * sixteenth or sextuplet grid, then fill cells on it, and the patterns made for the same grid are
 * scored cell by cell.
 */
#include <algorithm>
#include <array>

#include "grid_fit.h"
#include "k30_analyses.h"
#include "note_cursor.h"

namespace qv {

namespace {

constexpr size_t kMaxOnsets = 1024;

struct PatternGroup {
  int first;  // the group's first pattern; 16 patterns follow
  bool firstHalf;
};

// The patterns a meter compares against, or none (first -1).
PatternGroup PatternGroupOf(uint8_t beats, uint8_t beatCode) {
  struct Row {
    uint8_t beats, code;
    PatternGroup group;
  };
  static constexpr Row kRows[] = {{2, 2, {0, true}},    {3, 2, {32, true}},  {4, 2, {16, true}}, {6, 2, {32, false}},
                                  {6, 3, {32, true}},   {8, 2, {16, false}}, {12, 3, {48, true}}};
  for (const Row& row : kRows)
    if (row.beats == beats && row.code == beatCode) return row.group;
  return {-1, false};
}

// The longest result is 32 * 3 / 2 = 48 cells, exactly kPatternCells, so the scoring loop stays
// within a pattern row and the cell array.
int PatternLength(const K30Params& params, int pattern, bool firstHalf) {
  int length = pattern < 16 ? 8 : pattern < 32 ? 32 : 24;
  if (params.patternTriplet[pattern] != 0) length = length * 3 / 2;
  return firstHalf ? length / 2 : length;
}

}  // namespace

bool AnalyseBarPatterns(const K30Analysis& a) {
  const PatternGroup group = PatternGroupOf(a.steps.beats, a.steps.beatCode);
  const int32_t bar = a.steps.bar;
  const int32_t sixteenth = a.steps.sixteenth;
  const int32_t sextuplet = a.steps.sextuplet;
  // A positive sixteenth also means a positive eighth, since both are shifts of one resolution;
  // the divisions by eighth below rely on that.
  if (group.first < 0 || bar <= 0 || sixteenth <= 0 || sextuplet <= 0) return true;
  NoteCursor cursor(a.notes, a.noteCount);
  std::array<int64_t, kMaxOnsets> onsets;
  size_t first = 0;
  for (int64_t b = cursor.NextGroup(0, bar, NoteCursor::Passed::EndedByStart, first); b >= 0 && b <= a.length / bar;
       b = cursor.NextGroup(b + 1, bar, NoteCursor::Passed::EndedByStart, first)) {
    const int64_t s = b * bar;
    const int64_t e = s + bar;
    size_t count = 0;
    for (size_t n = first; n < a.noteCount && a.notes[n].time() < e && count < kMaxOnsets; ++n)
      if (NoteEnd(a.notes[n]) > s) onsets[count++] = a.notes[n].time() % bar;
    if (count == 0) continue;
    int c16 = 0;
    int c3 = 0;
    for (size_t i = 0; i < count; ++i) {
      c16 += GridIndex(onsets[i], sixteenth) != -1 ? 1 : 0;
      c3 += GridIndex(onsets[i], sextuplet) != -1 ? 1 : 0;
    }
    // A tie counts as straight. With steps of 120 and 80 ticks, onsets 0, 160 and 320 give c16 = 1
    // and c3 = 3, so the bar is a triplet bar.
    const bool triplet = c3 > c16;
    std::array<bool, kPatternCells> cells{};
    for (size_t i = 0; i < count; ++i) {
      const int64_t cell = GridIndex(onsets[i], triplet ? sextuplet : sixteenth);
      if (cell >= 0 && cell < kPatternCells) cells[size_t(cell)] = true;
    }
    int best = -1;
    int bestScore = 0;
    for (int p = group.first; p < group.first + 16; ++p) {
      if ((a.params.patternTriplet[p] != 0) != triplet) continue;
      const int length = PatternLength(a.params, p, group.firstHalf);
      int hits = 0;
      int rests = 0;
      for (int m = 0; m < length; ++m) {
        const bool expected = a.params.patterns[p][m] != 0;
        hits += cells[size_t(m)] && expected ? 1 : 0;
        rests += !cells[size_t(m)] && !expected ? 1 : 0;
      }
      // Score is the percentage of cells that agree: 4 hits and 10 shared rests in 16 cells give
      // 87. Without a hit it is 0, so silence alone cannot match.
      const int score = (hits > 0 ? hits + rests : 0) * 100 / length;
      // Of equal scores the lowest-numbered pattern stays.
      if (score > bestScore) {
        best = p;
        bestScore = score;
      }
    }
    if (best >= 0 && bestScore >= a.params.patternThreshold &&
        !a.markers.AppendEach(s + a.steps.sixtyFourth + sixteenth, a.steps.eighth, bar / a.steps.eighth, best - group.first))
      return false;
  }
  return true;
}

}  // namespace qv
