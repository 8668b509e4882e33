// Rule 29 at 120 ticks per quarter: a sixteenth is 7 ticks (120 >> 4),
// two are 15.
#include "k29_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "fill_curve.h"
#include "list_case.h"
#include "per_note_params_builder.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;
using qvtest::ListCase;

// Fixture that calls RunK29 directly over a fake seam. A test changes settings, then Run packs
// them into params; params is a member because the call holds its address while the rule runs.
// Amounts of 100 with randomness 0 give strength 100, so a curve entry takes full effect. Tests
// that leave repeatPeriod alone get periods of 7 ticks and no head.
class K29Rule : public ::testing::Test {
 protected:
  // Packs the settings at the moment of the call, so changes made after it have no effect. The
  // result is the rule's own: 1 when the list was handled, 0 on failure.
  int32_t Run(FakeRuleSeam& seam, uint16_t meter = 0x0204) {
    params = qvtest::BlockOfSettings(settings);
    return RunK29(seam.Call(&params, master, slot, meter, 120, 11), seam);
  }
  PerNoteSettings settings = qvtest::OpenPerNoteSettings();
  K29Params params{};
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// headLength 2 (15 ticks), repeatPeriod 1 (7), D = 60: count (60 - 15) / 7
// + 1 = 7; the repeated notes start at 15, 22, ... 50, the closing record
// of the train at 57; elements 1, 3 and 5 carry the second key, 60 + 12.
class K29Split : public K29Rule {
 protected:
  void SetUp() override {
    settings.tests.headLength = 2;
    settings.tests.repeatPeriod = 1;
    WriteWord(settings.tests.secondKeyInterval, 12);
  }
};

TEST_F(K29Rule, ARepeatLengthenedPastTheLastTickARecordHoldsEndsThere) {
  // No head, period 7: the note at 0xFFFFF0 of 14 ticks becomes itself with
  // 7 ticks and a repeat at 0xFFFFF7, whose 7 ticks the durations curve
  // makes 28, held to the 8 ticks left before 0xFFFFFF.
  settings.tests.repeatPeriod = 1;
  FillCurve(settings.curves.duration, 400);
  // The end record stands where the note ends, 0xFFFFF0 + 14. The held repeat ends at 0xFFFFF7 + 8
  // = 0xFFFFFF, so the end record has to rise by one tick.
  FakeRuleSeam seam({MakeNote(0xFFFFF0, 60, 100, 14, 2)}, 0xFFFFFE);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0xFFFFF0, 60, 100, 7, 2), MakeNote(0xFFFFF7, 60, 100, 8, 2),
                                             MakeMeta(0xFFFFFF, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// An expression entry of 150 would lay controllers over the note if the call named a usable
// controller. The call must still succeed; whether the note is split is not checked here.
TEST_F(K29Rule, WithoutAControllerNumberForExpressionLeavesTheExpression) {
  FillCurve(settings.curves.expression, 150);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 40, 3)}, 40);
  // Run passes controller 11 in its call, so this test packs the block and builds the call itself.
  params = qvtest::BlockOfSettings(settings);
  // 0x80 or more would sort as a meta record, behind the end record.
  ASSERT_EQ(RunK29(seam.Call(&params, master, slot, 0x0204, 120, 0x80), seam), 1);
  for (const EventRecord& r : seam.Records()) EXPECT_FALSE(r.isController()) << ::testing::PrintToString(r);
}

TEST_F(K29Rule, AHeadLongerThanANoteCanReachLeavesTheNoteAlone) {
  // Found by fuzzing: a head of 10000 sixteenths (75000 ticks) and a reach
  // of 80000 ticks to the next note, held to 65535, gave a train of -1351
  // notes and a work buffer of a negative size.
  settings.tests.headLength = 10000;
  // With a period of 7 ticks the count would be (65535 - 75000) / 7 + 1 = -1351, so the head has
  // to be compared with the reach before a buffer is sized from the count.
  settings.tests.repeatPeriod = 1;
  settings.tests.extendToNext = 1;
  // 32767 sixteenths are about 245752 ticks, far more than the 80000 to the next note, so
  // extendMax does not shorten the reach here.
  settings.tests.extendMax = 32767;
  const std::vector<EventRecord> notes = {MakeNote(0, 60, 100, 10, 2), MakeNote(80000, 62, 100, 10, 2)};
  FakeRuleSeam seam(notes, 80010);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> expected = notes;
  expected.push_back(MakeMeta(80010, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.workHeld, 0);
}

// Covers the whole split at once: head length, repeat onsets, alternating keys, priority stamp and
// the release of lock and buffer.
TEST_F(K29Split, KeepsTheHeadAndAppendsATrainAlternatingWithTheSecondKey) {
  settings.tests.mark = 1;
  settings.tests.level = 5;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 2)}, 60);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 15, 2)};
  // Six repeats start at 15, 22, 29, 36, 43 and 50. An odd k takes key 72, so the first repeat
  // after the head already carries the second key. The last one ends at 57, and the end record
  // stays at 60 because nothing reaches past it.
  for (uint32_t t = 15, k = 1; t <= 50; t += 7, ++k) expected.push_back(MakeNote(t, k % 2 ? 72 : 60, 100, 7, 2));
  expected.push_back(MakeMeta(60, MetaEnd, 0));
  // The head and the repeats all carry level 5 as their priority. The loop stops one short because
  // the end record is not stamped.
  for (size_t i = 0; i + 1 < expected.size(); ++i) expected[i].setPriority(5);
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.workHeld, 0);
  // One note was split, so one train buffer was requested.
  EXPECT_EQ(seam.workRequests, 1);
}

// The head keeps its onset and its 15 ticks while the train moves as a block, which opens a gap
// from 15 to 26. The repeats keep their spacing of 7 ticks.
TEST_F(K29Split, TheTimingCurveMovesTheTrainAndTheEndFollows) {
  FillCurve(settings.curves.timing, 75);  // (75 - 64) * 100 / 100 = +11 ticks
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0)}, 60);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 15, 0)};
  for (uint32_t t = 26, k = 1; t <= 61; t += 7, ++k) expected.push_back(MakeNote(t, k % 2 ? 72 : 60, 100, 7, 0));
  // The last note, moved past the old end at 60, ends at 68.
  expected.push_back(MakeMeta(68, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
}

// The shortest note that still repeats after a head: (22 - 15) / 7 + 1 = 2 elements, one repeat at
// 15 and the closing record at 22.
TEST_F(K29Split, ANoteAsLongAsHeadAndPeriodKeepsTheHeadAndOneRepeat) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 22, 0)}, 22);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 15, 0), MakeNote(15, 72, 100, 7, 0),
                                             MakeMeta(22, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// 13 / 7 + 1 = 2 elements, the note itself at 0 and the closing record at 7. The note therefore
// loses its last 6 ticks although nothing is repeated, and the end record stays at 13.
TEST_F(K29Rule, WithoutAHeadANoteUnderTwoPeriodsIsCutToOne) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 13, 0)}, 13);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 7, 0), MakeMeta(13, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

struct SecondKeyCase {
  uint8_t key;
  int16_t interval;
  uint8_t secondKey;
};

class K29SecondKey : public K29Rule, public ::testing::WithParamInterface<SecondKeyCase> {};

// Fourteen ticks without a head are exactly two periods, so the result shows the written key once
// and the second key once.
TEST_P(K29SecondKey, IsFoldedByOctavesIntoTheKeys) {
  const SecondKeyCase& c = GetParam();
  WriteWord(settings.tests.secondKeyInterval, c.interval);
  FakeRuleSeam seam({MakeNote(0, c.key, 100, 14, 0)}, 14);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, c.key, 100, 7, 0), MakeNote(7, c.secondKey, 100, 7, 0),
                                             MakeMeta(14, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The sum is moved by octaves until it is a key: 5 - 6 = -1 becomes 11, and 120 + 10 = 130 becomes
// 118. 60 - 12 = 48 is a key already and stays. 5 - 30 = -25 needs three octaves to reach 11, so a
// single correction would not be enough.
INSTANTIATE_TEST_SUITE_P(Keys, K29SecondKey,
                         ::testing::Values(SecondKeyCase{5, -6, 11}, SecondKeyCase{120, 10, 118},
                                           SecondKeyCase{60, -12, 48}, SecondKeyCase{5, -30, 11}));

// With a previous note present its key is used as it is: the repeat at 17 has key 55, and the
// interval of 12 is not added to it.
TEST_F(K29Rule, TheSecondKeyCanBeThePreviousNotesKey) {
  settings.tests.secondKeyFromPrevious = 1;
  WriteWord(settings.tests.secondKeyInterval, 12);
  FakeRuleSeam seam({MakeNote(0, 55, 100, 7, 0), MakeNote(10, 60, 100, 14, 0)}, 24);
  ASSERT_EQ(Run(seam), 1);
  // The first note has none before it: 55 + 12 would be its second key,
  // but it is only one period long.
  const std::vector<EventRecord> expected = {MakeNote(0, 55, 100, 7, 0), MakeNote(10, 60, 100, 7, 0),
                                             MakeNote(17, 55, 100, 7, 0), MakeMeta(24, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// Covers a partial overlap (0 to 60 against 30 to 90) and two notes with the same onset. At 7
// ticks a period each of these notes is long enough to split, so an unchanged list and no buffer
// request show that they did not qualify.
TEST_F(K29Rule, NotesThatOverlapANeighbourAreLeftAlone) {
  const std::vector<EventRecord> part = {MakeNote(0, 60, 100, 60, 0), MakeNote(30, 62, 100, 60, 0),
                                         MakeNote(120, 64, 100, 60, 0), MakeNote(120, 67, 100, 60, 0)};
  FakeRuleSeam seam(part, 180);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> expected = part;
  expected.push_back(MakeMeta(180, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.workRequests, 0);
}

// Strength is drawn anew for each note, so two notes with the same curve entry get different
// velocities. The scripted values are the two ends of the generator's range.
TEST_F(K29Rule, EachQualifyingNoteDrawsItsOwnStrengths) {
  FillCurve(settings.curves.velocity, 120);
  master.pairs[FeatureVelocity].random = 10;
  slot.pairs[FeatureVelocity].random = 10;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 14, 0), MakeNote(20, 62, 100, 14, 0)}, 40);
  // r = 10: 0 gives strength 90, 32767 gives 111: velocity 100 + 18 and
  // 100 + trunc(22.2) on the repeated notes, the heads untouched.
  seam.Script({0, 32767});
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 7, 0), MakeNote(7, 60, 118, 7, 0),
                                             MakeNote(20, 62, 100, 7, 0), MakeNote(27, 62, 122, 7, 0),
                                             MakeMeta(40, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  // One draw for each of the two notes, but a single seeding for the whole run; seeding again for
  // the second note would break the sequence.
  EXPECT_EQ(seam.drawsTaken, 2);
  EXPECT_EQ(seam.seeds, 1);
}

// The reach replaces the written duration in both directions: the first note grows from 10 ticks
// to 40, and what limits the second is the end record, since no note follows it.
TEST_F(K29Rule, ReachesToTheNextNoteAtMostExtendMax) {
  settings.tests.extendToNext = 1;
  settings.tests.extendMax = 8;  // 60 ticks
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0), MakeNote(40, 62, 100, 50, 0)}, 90);
  ASSERT_EQ(Run(seam), 1);
  // The first note reaches the second: 40 ticks, five periods. The second
  // reaches min(60, 50 to the end record), even below its own 50: seven.
  std::vector<EventRecord> expected;
  // 40 / 7 gives five whole periods, the last ending at 35, so 5 ticks stay empty before the next
  // note. The second note's seven periods end at 89, one tick before the end record.
  for (uint32_t t = 0; t < 35; t += 7) expected.push_back(MakeNote(t, 60, 100, 7, 0));
  for (uint32_t t = 40; t < 89; t += 7) expected.push_back(MakeNote(t, 62, 100, 7, 0));
  expected.push_back(MakeMeta(90, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
}

// The closing record at 29 gives the last repeat something to last to; (29 - 15) / 7 + 1 = 3
// elements make two notes and that record.
TEST_F(K29Rule, TrainLegatoTiesEachNoteToTheNext) {
  settings.trainLegato = true;
  settings.tests.headLength = 2;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 29, 0)}, 29);
  ASSERT_EQ(Run(seam), 1);
  // Head 15, then 15 and 22, closing at 29: each lasts to the next.
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 15, 0), MakeNote(15, 60, 100, 7, 0),
                                             MakeNote(22, 60, 100, 7, 0), MakeMeta(29, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The curve changes lengths but not onsets: the repeats stay at 7 and 14, each followed by 4 empty
// ticks. The fraction is dropped, not rounded.
TEST_F(K29Rule, TheDurationCurveShapesTheRepeatedNotes) {
  FillCurve(settings.curves.duration, 50);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 21, 0)}, 21);
  ASSERT_EQ(Run(seam), 1);
  // (50 * 7 / 100 - 7) * 1 + 7 = 3.5: 3 ticks; the first note keeps 7.
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 7, 0), MakeNote(7, 60, 100, 3, 0),
                                             MakeNote(14, 60, 100, 3, 0), MakeMeta(21, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// One period of 60 ticks (repeatPeriod 8): the note is not split, so only
// the envelopes change the list.
class K29Envelope : public K29Rule {
 protected:
  void SetUp() override { settings.tests.repeatPeriod = 8; }
};

// No controller stands in the list, so the value in force is taken as 100. A step that gives the
// value already in force adds no record, which is why 20 and 40 leave no trace.
TEST_F(K29Envelope, ExpressionStepsFromTheValueInForceAndIsRestoredAtTheEnd) {
  FillCurve(settings.curves.expression, 120);
  settings.envelopeStep = 20;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 3)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // 100 + 100 * 100 * 20 / 10000 = 120 at 0, the same at 20 and 40; 100
  // comes back at 60.
  const std::vector<EventRecord> expected = {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3),
                                             MakeController(60, 3, 11, 100), MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The entry acts as a percentage of the value in force, 50 * 120 / 100 = 60, and the existing
// record is changed in place instead of gaining a second one at the same tick. The record at 60
// already sets a value there, so 50 is not restored over it. The controllers are on channel 0 and
// the note on channel 3, and they count for it all the same.
TEST_F(K29Envelope, RecordsAtTheOnsetAreRescaledAndOneAtTheEndKeepsTheRestoreAway) {
  FillCurve(settings.curves.expression, 120);
  settings.envelopeStep = 20;
  FakeRuleSeam seam({MakeController(0, 0, 11, 50), MakeNote(0, 60, 100, 60, 3), MakeController(60, 0, 11, 90)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // The record at 0 (50) becomes 60; the steps at 20 and 40 give 60 too.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 11, 60), MakeNote(0, 60, 100, 60, 3),
                                             MakeController(60, 0, 11, 90), MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The values an envelope starts from and restores are the list's own, as
// the call received it: expression 120 percent in steps of 20 over notes of
// 60 ticks on channel 3.
class K29ValuesInForce : public K29Envelope, public ::testing::WithParamInterface<ListCase> {};

TEST_P(K29ValuesInForce, AreTheListsOwn) {
  const ListCase& c = GetParam();
  FillCurve(settings.curves.expression, 120);
  settings.envelopeStep = 20;
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.Records(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, K29ValuesInForce,
    ::testing::Values(
        // The first note rescales the record at 30 (100) to 120 and restores
        // 100 at 60; the second starts from that 100 again: 120, and 100 back.
        ListCase{"a record the note before rescaled",
                 {MakeNote(0, 60, 100, 60, 3), MakeController(30, 0, 11, 100), MakeNote(60, 62, 100, 60, 3)},
                 120,
                 {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(30, 0, 11, 120),
                  MakeController(60, 3, 11, 100), MakeController(60, 3, 11, 120), MakeNote(60, 62, 100, 60, 3),
                  MakeController(120, 3, 11, 100), MakeMeta(120, MetaEnd, 0)}},
        // No step reaches the record at 50, which is in force at the end:
        // 80 comes back there, not the 100 before it.
        ListCase{"a record after the last step",
                 {MakeNote(0, 60, 100, 60, 3), MakeController(50, 0, 11, 80)},
                 60,
                 {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(50, 0, 11, 80),
                  MakeController(60, 3, 11, 80), MakeMeta(60, MetaEnd, 0)}},
        // The record at the second onset keeps the first note's restore
        // away; the second note rescales it, 80 to 96, and restores 80.
        ListCase{"a record at the next onset",
                 {MakeNote(0, 60, 100, 60, 3), MakeController(60, 0, 11, 80), MakeNote(60, 62, 100, 60, 3)},
                 120,
                 {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(60, 0, 11, 96),
                  MakeNote(60, 62, 100, 60, 3), MakeController(120, 3, 11, 80), MakeMeta(120, MetaEnd, 0)}}));

struct EnvelopeCase {
  const char* name;
  FeatureId feature;
  int16_t entry;
  std::vector<EventRecord> appended;  // over the note at 0 of 60 ticks, channel 1
};

// Lets GoogleTest name the case in its messages; without it the struct would be printed as raw
// bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* out) { *out << c.name; }

class K29Envelopes : public K29Envelope, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(K29Envelopes, StepOverTheNoteAndRestoreTheValueInForce) {
  const EnvelopeCase& c = GetParam();
  PerNoteCurves& curves = settings.curves;
  switch (c.feature) {
    // In this rule FeatureVariable is the feature that carries the pan envelope.
    case FeatureVariable:
      FillCurve(curves.pan, c.entry);
      break;
    case FeatureModulation:
      FillCurve(curves.modulation, c.entry);
      break;
    case FeatureWheel:
      FillCurve(curves.wheel, c.entry);
      break;
    default:
      FillCurve(curves.tempo, c.entry);
      break;
  }
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 1)}, 60);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> records = seam.Records();
  std::vector<EventRecord> others;
  // Keeps the list's order, so the onset value has to come before the restored one.
  std::copy_if(records.begin(), records.end(), std::back_inserter(others),
               [](const EventRecord& r) { return !r.isNote() && !r.isEnd(); });
  EXPECT_EQ(others, c.appended);
}

// Each kind has its own neutral entry. Pan is 96 - 64 = 32 above a value in force of 64, and wheel
// is 306 - 256 = 50 above 0. Modulation adds its entry of 20 to 0, and tempo is a percentage, 120
// * 110 / 100 = 132.
INSTANTIATE_TEST_SUITE_P(
    Kinds, K29Envelopes,
    ::testing::Values(
        EnvelopeCase{"pan 64 + 32", FeatureVariable, 96, {MakeController(0, 1, 10, 96), MakeController(60, 1, 10, 64)}},
        EnvelopeCase{"modulation 0 + 20", FeatureModulation, 20,
                     {MakeController(0, 1, 1, 20), MakeController(60, 1, 1, 0)}},
        EnvelopeCase{"wheel 0 + 50", FeatureWheel, 306, {MakeWheel(0, 1, 50), MakeWheel(60, 1, 0)}},
        EnvelopeCase{"tempo 120 + 10 percent", FeatureTempo, 110,
                     {MakeMeta(0, MetaTempo, 132), MakeMeta(60, MetaTempo, 120)}}));

// The closing pass runs even when no note qualifies, and it compares keys without regard to
// channel. Of the two notes at 10, the one on channel 0 would end where the one on channel 4
// begins, which leaves it no length.
TEST_F(K29Rule, TheClosingPassCutsEveryNoteAtTheNextOfItsKey) {
  settings.tests.level = 0;  // no note qualifies
  FakeRuleSeam seam({MakeNote(0, 60, 100, 0, 0), MakeNote(10, 62, 100, 20, 0), MakeNote(10, 62, 100, 20, 4),
                     MakeNote(15, 64, 100, 100, 1), MakeNote(40, 64, 100, 100, 2)},
                    50);
  ASSERT_EQ(Run(seam), 1);
  // The note without length and the first of the two at 10 go; the note at
  // 15 ends where the one at 40 begins, on another channel; the end rises
  // to 140.
  const std::vector<EventRecord> expected = {MakeNote(10, 62, 100, 20, 4), MakeNote(15, 64, 100, 25, 1),
                                             MakeNote(40, 64, 100, 100, 2), MakeMeta(140, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// An empty part is a success, not a failure: the list is locked once, released, and its end record
// keeps tick 77.
TEST_F(K29Rule, AListOfTheEndRecordAloneIsLockedAndKept) {
  FakeRuleSeam seam({}, 77);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.Records(), std::vector<EventRecord>{MakeMeta(77, MetaEnd, 0)});
  EXPECT_EQ(seam.lockCalls, 1);
  EXPECT_EQ(seam.lockDepth, 0);
}

// The list has room for two records, and the note and the end record fill it, so the first
// appended repeat needs a larger block. When that fails the list itself is given up, and the train
// buffer must still be released.
TEST_F(K29Split, AFullListFailsAndTheTrainBufferIsFreed) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0)}, 60, 2);
  EXPECT_EQ(Run(seam), 0);
  EXPECT_TRUE(seam.freed);
  EXPECT_EQ(seam.workHeld, 0);
}

// A refused buffer, unlike a list that cannot grow, leaves the caller its list. The request comes
// before the first edit of the note, so the block must match byte for byte; 24 bytes are the two
// notes and the end record.
TEST_F(K29Split, ARefusedTrainBufferFailsWithTheListUnlockedAndUnchanged) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)}, 120);
  const std::vector<uint8_t> before = seam.block;
  seam.refuseWorkRequest = 1;
  EXPECT_EQ(Run(seam), 0);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.block, before);
  EXPECT_EQ(seam.used, 24);
  EXPECT_EQ(seam.workHeld, 0);
}

// By the second request the first note is already split, so the content is not compared. What must
// hold is that the list is still allocated and unlocked, and that the first buffer was returned.
TEST_F(K29Split, TheSecondTrainBufferRefusedFailsAfterTheFirstSplit) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)}, 120);
  seam.refuseWorkRequest = 2;
  EXPECT_EQ(Run(seam), 0);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_FALSE(seam.freed);
  EXPECT_EQ(seam.workHeld, 0);
}

// Words that would stall a loop or divide by 0, or name no mode: no note
// qualifies, and the list leaves as it came.
struct BadWordsCase {
  const char* name;
  int16_t headLength;
  int16_t repeatPeriod;
  int16_t positionMode;
  uint16_t meter;
};

void PrintTo(const BadWordsCase& c, std::ostream* out) { *out << c.name; }

class K29BadWords : public K29Rule, public ::testing::WithParamInterface<BadWordsCase> {};

TEST_P(K29BadWords, LetNoNoteQualify) {
  const BadWordsCase& c = GetParam();
  settings.tests.headLength = c.headLength;
  settings.tests.repeatPeriod = c.repeatPeriod;
  settings.tests.positionMode = c.positionMode;
  // The position range is opened to all 16-bit values, so a note is turned down because of the bad
  // word and not because of where it stands.
  settings.tests.positionMin = -32768;
  settings.tests.positionMax = 32767;
  const std::vector<EventRecord> part = {MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)};
  FakeRuleSeam seam(part, 120);
  ASSERT_EQ(Run(seam, c.meter), 1);
  std::vector<EventRecord> expected = part;
  expected.push_back(MakeMeta(120, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.lockDepth, 0);
}

// Each case spoils one condition and keeps the rest usable. A head of -2 gives -15 ticks, and the
// low byte of meter 0x0200 is 0 where 0x0204 has 4 beats.
INSTANTIATE_TEST_SUITE_P(Words, K29BadWords,
                         ::testing::Values(BadWordsCase{"period of 0 ticks", 0, 0, 0, 0x0204},
                                           BadWordsCase{"negative period", 0, -1, 0, 0x0204},
                                           BadWordsCase{"negative head", -2, 1, 0, 0x0204},
                                           BadWordsCase{"mode 6", 0, 1, 6, 0x0204},
                                           BadWordsCase{"mode 1 in a bar without beats", 0, 1, 1, 0x0200}));

TEST_F(K29Envelope, AnEnvelopeStepBelowOneLeavesExpressionAndWheelOut) {
  FillCurve(settings.curves.expression, 120);
  FillCurve(settings.curves.wheel, 300);
  settings.envelopeStep = 0;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // Two records of 8 bytes, the note and the end record: no envelope record was added.
  EXPECT_EQ(seam.used, 16);
}

TEST_F(K29Rule, AResolutionBelowEightTicksLeavesPanModulationAndTempoOut) {
  // This makes the note exactly one period long, so it is not split and an added record could come
  // from an envelope alone.
  settings.tests.repeatPeriod = 16;  // 16 * 7 >> 4 = 7 ticks
  FillCurve(settings.curves.pan, 96);
  FillCurve(settings.curves.modulation, 20);
  FillCurve(settings.curves.tempo, 110);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 7, 0)}, 7);
  params = qvtest::BlockOfSettings(settings);
  // Run fixes the resolution at 120, so the call is built here with 7 ticks per quarter. An eighth
  // of that, 7 >> 3, is 0 and would be a step that does not advance.
  ASSERT_EQ(RunK29(seam.Call(&params, master, slot, 0x0204, 7, 11), seam), 1);
  EXPECT_EQ(seam.used, 16);
  EXPECT_EQ(seam.Records()[0], MakeNote(0, 60, 100, 7, 0));
}

}  // namespace
}  // namespace qv
