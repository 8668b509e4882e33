/*
 * Checks the distance each position mode measures for a note and whether the window low..high lets
 * the note pass. A table runs one PositionTest per row on a short list that the test body closes
 * with an end record; a second test asks one object about several notes in turn, and a third
 * checks the mapping of K21's mode numbers. Rows that pin an exact distance set low equal to high,
 * so a result one tick off fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "note_position.h"

namespace qv {
namespace {

constexpr size_t kNone = SIZE_MAX;

// Both indices count all records, not just notes: the note in kMarkers is record 3.
struct PositionCase {
  const char* name;
  std::vector<EventRecord> records;  // closed by an end record at 200
  size_t note;
  size_t previous;  // kNone: no previous note
  int16_t mode;
  int32_t low;
  int32_t high;
  int16_t ticksPerBar;
  bool passes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class NotePositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(NotePositionTest, MeasuresTheNoteAsItsModeSays) {
  const PositionCase& c = GetParam();
  std::vector<EventRecord> list = c.records;
  list.push_back(MakeMeta(200, MetaEnd, 0));
  PositionTest test(list.data(), c.mode, c.low, c.high, c.ticksPerBar);
  // The previous note is a pointer into list, so it is taken only after push_back, which may move
  // the elements.
  EXPECT_EQ(test.Passes(c.note, c.previous == kNone ? nullptr : &list[c.previous]), c.passes);
}

const std::vector<EventRecord> kAfterNote = {MakeNote(0, 60, 100, 20, 0), MakeNote(30, 62, 100, 20, 0)};
// The marker nearest before the note at 60 has value 1, so mode 4 has to look past it to the one
// at 20: 60 - 20 = 40.
const std::vector<EventRecord> kMarkers = {MakeController(5, 0, 7, 1), MakeMeta(20, MetaMarker, 0),
                                           MakeMeta(40, MetaMarker, 1), MakeNote(60, 60, 100, 10, 0),
                                           MakeMeta(90, MetaMarker, 1)};
// The first record is at 5, which tells a distance from the first record (55) from one measured
// from time 0 (60).
const std::vector<EventRecord> kNoMarkers = {MakeController(5, 0, 7, 1), MakeNote(60, 60, 100, 10, 0)};

INSTANTIATE_TEST_SUITE_P(
    Table, NotePositionTest,
    ::testing::Values(
        PositionCase{"mode 0 passes outside the window", kAfterNote, 1, 0, 0, 5, 6, 480, true},
        PositionCase{"mode 1: 500 in a bar of 480 is 20", {MakeNote(500, 60, 100, 10, 0)}, 0, kNone, 1, 16, 24, 480,
                     true},
        PositionCase{"mode 1: 20 is outside 0..10", {MakeNote(500, 60, 100, 10, 0)}, 0, kNone, 1, 0, 10, 480, false},
        PositionCase{"mode 1 with a bar of 0 ticks fails", {MakeNote(500, 60, 100, 10, 0)}, 0, kNone, 1, 0, 1000, 0,
                     false},
        PositionCase{"mode 2: 30 from the previous onset", kAfterNote, 1, 0, 2, 30, 30, 480, true},
        PositionCase{"mode 2: 30 is outside 0..29", kAfterNote, 1, 0, 2, 0, 29, 480, false},
        PositionCase{"mode 2 without a previous note passes", kAfterNote, 0, kNone, 2, 5, 6, 480, true},
        PositionCase{"mode 3: 10 from the previous end", kAfterNote, 1, 0, 3, 10, 10, 480, true},
        PositionCase{"mode 3: -1 passes whatever the window",
                     {MakeNote(0, 60, 100, 31, 0), MakeNote(30, 62, 100, 20, 0)}, 1, 0, 3, 5, 10, 480, true},
        PositionCase{"mode 3: -2 does not", {MakeNote(0, 60, 100, 32, 0), MakeNote(30, 62, 100, 20, 0)}, 1, 0, 3, 5,
                     10, 480, false},
        PositionCase{"mode 4: 40 from the marker off before the marker on", kMarkers, 3, kNone, 4, 40, 40, 480, true},
        PositionCase{"mode 4 without a marker: 55 from the first record", kNoMarkers, 1, kNone, 4, 55, 55, 480, true},
        PositionCase{"mode 5: -30 to the next marker", kMarkers, 3, kNone, 5, -30, -30, 480, true},
        PositionCase{"mode 5 without a marker: -140 to the end record", kNoMarkers, 1, kNone, 5, -140, -140, 480,
                     true},
        PositionCase{"mode 5 fails a window above 0", kNoMarkers, 1, kNone, 5, 0, 1000, 480, false},
        PositionCase{"mode 6 fails", kAfterNote, 1, 0, 6, -1000, 1000, 480, false},
        PositionCase{"mode -1 fails", kAfterNote, 1, 0, -1, -1000, 1000, 480, false}));

TEST(NotePosition, TheMarkerSearchesFollowTheNotesOfAScan) {
  // One object answers for the notes in list order, so whatever it keeps between calls is tested
  // as well.
  const std::vector<EventRecord> list = {MakeNote(0, 60, 100, 10, 0),   MakeMeta(20, MetaMarker, 0),
                                         MakeNote(30, 60, 100, 10, 0),  MakeMeta(50, MetaMarker, 1),
                                         MakeNote(70, 60, 100, 10, 0),  MakeMeta(100, MetaEnd, 0)};
  // Mode 4: 0 - 0 (the first record), 30 - 20, 70 - 20.
  PositionTest fromOff(list.data(), 4, 0, 0, 480);
  EXPECT_TRUE(fromOff.Passes(0, nullptr));
  PositionTest fromOff10(list.data(), 4, 10, 10, 480);
  EXPECT_FALSE(fromOff10.Passes(0, nullptr));
  EXPECT_TRUE(fromOff10.Passes(2, nullptr));
  // The marker at 50 has value 1 and does not count here: 70 - 20 = 50, outside 10..10.
  EXPECT_FALSE(fromOff10.Passes(4, nullptr));
  // Mode 5: 0 - 20, 30 - 50, 70 - 100.
  PositionTest toNext(list.data(), 5, -20, -20, 480);
  EXPECT_TRUE(toNext.Passes(0, nullptr));
  EXPECT_TRUE(toNext.Passes(2, nullptr));
  EXPECT_FALSE(toNext.Passes(4, nullptr));
}

TEST(NotePosition, K21sModesTwoAndThreeAreTheMarkerModes) {
  EXPECT_EQ(PositionModeOfK21(0), 0);
  EXPECT_EQ(PositionModeOfK21(1), 1);
  EXPECT_EQ(PositionModeOfK21(2), int16_t(NotePosition::FromMarkerOff));
  EXPECT_EQ(PositionModeOfK21(3), int16_t(NotePosition::ToNextMarker));
  const std::vector<EventRecord> list = {MakeNote(0, 60, 100, 10, 0), MakeMeta(100, MetaEnd, 0)};
  // The window holds both marker distances, 0 - 0 for mode 4 and 0 - 100 for mode 5, so a failure
  // comes from the mode and not from the window.
  PositionTest k21Four(list.data(), PositionModeOfK21(4), -1000, 1000, 480);
  EXPECT_FALSE(k21Four.Passes(0, nullptr));
}

}  // namespace
}  // namespace qv
