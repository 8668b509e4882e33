#include <gtest/gtest.h>

#include <algorithm>

#include "note_queries.h"
#include "phrase_curves.h"
#include "priority_rule.h"
#include "values_in_force.h"

namespace qv {
namespace {

// Every entry starts at the neutral value, which changes nothing; a test then sets just the
// entries it expects to be read, so reading a wrong one shows in the result.
struct Curve {
  explicit Curve(int16_t neutral) { std::fill(entries, entries + kCurveLength, neutral); }
  int16_t entries[kCurveLength];
};

TEST(SlotCurveIndex, DividesTheCurveIntoOneSlotPerNote) {
  EXPECT_EQ(SlotCurveIndex({3, 2}, 0, 10), 84);    // 128 / 3 = 42 entries a slot
  EXPECT_EQ(SlotCurveIndex({3, 2}, 9, 10), 121);   // 84 + trunc(37.8); 126 and 127 belong to no slot
  EXPECT_EQ(SlotCurveIndex({1, 0}, 20, 40), 64);
  EXPECT_EQ(SlotCurveIndex({8, 7}, 99, 100), 127);  // 112 + trunc(15.84)
  // A span of 0 gives entry 0 instead of a division by zero, even though slot 1 of 2 would start
  // at entry 64.
  EXPECT_EQ(SlotCurveIndex({2, 1}, 5, 0), 0);       // an empty span
}

TEST(CurveExpressionSlot, InterpolatesWhenTheNoteIsLongerThanItsSlot) {
  Curve expression(100);
  expression.entries[34] = 120;
  expression.entries[35] = 140;
  // N 4: 32 entries a slot, 2 ticks an entry over 64 ticks. Position 5 reads
  // entry 32 + 2 = 34, one tick into it: g = 20 + 1 * (40 - 20) / 2 = 30.
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 100}, 80, 5, 64, {4, 1}), 104);
  // Expression is changed in proportion to itself. Half of g = 30 is 15 percent, and 80 + 80 * 15
  // / 100 = 92; at full strength it is 80 + 24 = 104.
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 50}, 80, 5, 64, {4, 1}), 92);
  // Position 4 lies at the start of entry 34: no share of the next one.
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 100}, 80, 4, 64, {4, 1}), 96);
  // A note no longer than its slot reads the entry alone.
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 100}, 80, 2, 32, {4, 1}), 96);
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 400}, 80, 4, 64, {4, 1}), 127);  // 144 clamped
}

TEST(CurveExpressionSlot, TheLastEntryHasNoNextOne) {
  Curve expression(100);
  expression.entries[127] = 50;
  // Entry 127 has no entry 128 to lean towards, so its -50 counts in full and 80 drops to 40.
  // Interpolating here would read past the array.
  expression.entries[126] = 100;
  // N 1, 256 ticks: position 255 reads entry 127 (127.5 truncated).
  EXPECT_EQ(CurveExpressionSlot({expression.entries, 100}, 80, 255, 256, {1, 0}), 40);
}

TEST(CurveWheelSlot, InterpolatesAndClamps) {
  Curve wheel(256);
  wheel.entries[34] = 296;
  wheel.entries[35] = 336;
  // g = 40 + 1 * (80 - 40) / 2 = 60.
  EXPECT_EQ(CurveWheelSlot({wheel.entries, 100}, 10, 5, 64, {4, 1}), 70);
  EXPECT_EQ(CurveWheelSlot({wheel.entries, 50}, 10, 5, 64, {4, 1}), 40);
  EXPECT_EQ(CurveWheelSlot({wheel.entries, 100}, 250, 5, 64, {4, 1}), 255);
}

TEST(CurvePanAndModulationSlots, ReadTheEntryWithoutInterpolation) {
  Curve pan(64);
  pan.entries[64] = 96;
  // Entry 65 differs sharply from entry 64, so a read of the wrong entry would show.
  pan.entries[65] = 0;
  EXPECT_EQ(CurvePanSlot({pan.entries, 100}, 64, 0, 10, {2, 1}), 96);
  EXPECT_EQ(CurvePanSlot({pan.entries, 100}, 64, 0, 1000, {2, 1}), 96);
  // Position 16 of 1000 lies 16 * 64 / 1000 = 1.02 entries into the slot that starts at 64. The
  // entry is 64 below neutral, and 150 percent of that is the 96 taken off.
  EXPECT_EQ(CurvePanSlot({pan.entries, 150}, 10, 16, 1000, {2, 1}), 0);  // entry 65: 10 - 96, clamped
  Curve modulation(0);
  modulation.entries[64] = 30;
  // Half of the entry's 30 is added to 10; at 400 percent 10 + 120 = 130 is held at 127.
  EXPECT_EQ(CurveModulationSlot({modulation.entries, 50}, 10, 0, 10, {2, 1}), 25);
  EXPECT_EQ(CurveModulationSlot({modulation.entries, 400}, 10, 0, 10, {2, 1}), 127);
}

TEST(CurveVelocityAndDuration, RunAcrossThePhraseWithinTheirRanges) {
  Curve curve(100);
  std::fill(curve.entries + 45, curve.entries + 90, int16_t(80));
  // Position 120 of 340 falls on 120 * 128 / 340 = 45.2, so entry 45, the first one set to 80.
  EXPECT_EQ(CurveVelocity({curve.entries, 100}, 100, 120, 340), 80);
  EXPECT_EQ(CurveVelocity({curve.entries, 100}, 100, 0, 340), 100);
  Curve silent(0);
  // 200 percent of -100 would give a velocity of -100, which is held at 0.
  EXPECT_EQ(CurveVelocity({silent.entries, 200}, 100, 0, 340), 0);
  EXPECT_EQ(CurveDuration({silent.entries, 100}, 10, 0, 340), 1);  // 0 is raised to 1
  Curve long_(300);
  // 300 is 200 above neutral, 800 percent at this strength, so 30000 would grow to 270000; the
  // duration stops at the largest signed 16-bit value.
  EXPECT_EQ(CurveDuration({long_.entries, 400}, 30000, 0, 340), 0x7FFF);
}

TEST(LimitToNextNote, CutsAtTheNextOnsetOfAnyChannel) {
  const EventRecord list[] = {MakeNote(0, 60, 100, 10, 0), MakeController(30, 0, 7, 1), MakeNote(50, 61, 100, 10, 9),
                              MakeMeta(200, MetaEnd, 0)};
  // The controller at 30 is passed over and the note at 50 cuts, although it is on channel 9 and
  // the first note on channel 0.
  EXPECT_EQ(LimitToNextNote(list, 0, 80), 50);
  EXPECT_EQ(LimitToNextNote(list, 0, 50), 50);  // the next note starts at the end
  EXPECT_EQ(LimitToNextNote(list, 0, 40), 40);
  EXPECT_EQ(LimitToNextNote(list, 2, 500), 500);  // past the end record: kept
}

TEST(LimitToNextNote, AChordPartnerLeavesOneTick) {
  const EventRecord list[] = {MakeNote(0, 60, 100, 10, 0), MakeNote(0, 64, 100, 10, 0), MakeMeta(10, MetaEnd, 0)};
  // The distance to the partner is 0, but a note must keep a length of at least 1.
  EXPECT_EQ(LimitToNextNote(list, 0, 30), 1);
}

TEST(GapToNextNote, ReachesTheNextNoteOrTheEnd) {
  const EventRecord list[] = {MakeNote(0, 60, 100, 10, 0), MakeNote(0, 64, 100, 10, 0), MakeController(30, 0, 7, 1),
                              MakeNote(70, 62, 100, 10, 0), MakeMeta(95, MetaEnd, 0)};
  // Unlike LimitToNextNote, a partner at the same time gives a plain 0, and the end record counts
  // as a limit: 95 - 70 = 25 for the last note.
  EXPECT_EQ(GapToNextNote(list, 0), 0);
  EXPECT_EQ(GapToNextNote(list, 1), 70);
  EXPECT_EQ(GapToNextNote(list, 3), 25);
}

TEST(PriorityRule, LeavesNotesOfTheLevelOrMoreAlone) {
  EventRecord note = MakeNote(0, 60, 100, 10, 9);
  // The new note has priority 0 and takes part only if that is strictly below the level, so levels
  // 0 and -1 leave it out.
  EXPECT_FALSE(NoteTakesPart(note, 0));
  EXPECT_TRUE(NoteTakesPart(note, 1));
  EXPECT_FALSE(NoteTakesPart(note, -1));
  note.setPriority(4);
  EXPECT_TRUE(NoteTakesPart(note, 5));
  EXPECT_FALSE(NoteTakesPart(note, 4));
  EXPECT_TRUE(NoteTakesPart(note, 0x7FFF));
}

TEST(PriorityRule, StampsTheLowFourBitsOfTheLevelAndKeepsTheChannel) {
  EventRecord note = MakeNote(0, 60, 100, 10, 9);
  StampPriority(note, 5);
  EXPECT_EQ(note.byte7, 0x59);
  StampPriority(note, 0x13);
  // 0x13 keeps only its low four bits, 3. They replace the earlier 5 in the upper half of the byte
  // instead of being merged with it, and channel 9 stays in the lower half.
  EXPECT_EQ(note.byte7, 0x39);
}

TEST(ValuesInForce, StartAsNothingSetAndFollowRecordsOfEveryChannel) {
  ValuesInForce values;
  EXPECT_EQ(values.tempo, 120);
  EXPECT_EQ(values.expression, 100);
  EXPECT_EQ(values.modulation, 0);
  EXPECT_EQ(values.pan, 64);
  EXPECT_EQ(values.wheel, 0);
  // The records come from channels 3 to 6 on purpose: there is one set of values for the whole
  // list, not one for each channel.
  values.Pass(MakeMeta(0, MetaTempo, 90), 11);
  values.Pass(MakeController(0, 3, 11, 70), 11);
  values.Pass(MakeController(0, 4, 1, 20), 11);
  values.Pass(MakeController(0, 5, 10, 30), 11);
  values.Pass(MakeWheel(0, 6, -100), 11);
  values.Pass(MakeController(0, 3, 7, 1), 11);  // other controllers count for nothing
  values.Pass(MakeNote(0, 60, 5, 10, 0), 11);
  EXPECT_EQ(values.tempo, 90);
  EXPECT_EQ(values.expression, 70);
  EXPECT_EQ(values.modulation, 20);
  EXPECT_EQ(values.pan, 30);
  EXPECT_EQ(values.wheel, -100);
}

}  // namespace
}  // namespace qv
