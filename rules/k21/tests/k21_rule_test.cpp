// Rule 21 at 120 ticks per quarter, every pair at 100 without randomness:
// strength 100 for every acting feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "fill_curve.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "latest_time_checks.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;

// Each test starts from the same open block and the same two tables and sets only the words it is
// about, so whatever changes in the list comes from those words.
class K21Rule : public ::testing::Test {
 protected:
  // The block is passed by address at the call, so a test sets its words before Run. The 11 is the
  // controller number that expression records carry in the expected lists.
  int32_t Run(FakeRuleSeam& seam, uint16_t ticksPerQuarter = 120) {
    return RunK21(seam.Call(&params, master, slot, 0x0204, ticksPerQuarter, 11), seam);
  }
  K21Params params = qvtest::OpenK21Params();
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// The end record starts at 170, short of the second note's new end, which is why it has to move.
// Left at 150, the first note would run 30 ticks into the next one on key 60.
TEST_F(K21Rule, LengthensEachNoteUpToTheNextOfItsKeyAndRaisesTheEnd) {
  params.durationPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 100, 0), MakeNote(120, 60, 80, 50, 0)}, 170);
  ASSERT_EQ(Run(seam), 1);
  // 150 cut at the same key's onset: 120; 75, ending at 195.
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 80, 120, 0), MakeNote(120, 60, 80, 75, 0),
                                             MakeMeta(195, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  // Every lock taken has to be given back by the time the call returns.
  EXPECT_EQ(seam.lockDepth, 0);
}

TEST_F(K21Rule, ALengthenedNoteEndsByTheLastTickARecordHolds) {
  params.durationPercent = 400;
  // With expression acting too, the call has controller records to place near the last tick, not
  // just a length to hold.
  FillCurve(params.expressionCurve, 150);
  FakeRuleSeam seam({MakeNote(0xFFFF00, 60, 80, 0x80, 0)}, 0xFFFF80);
  ASSERT_EQ(Run(seam), 1);
  // The second call works on the first one's output: 0xFF x 4 has to be held to 0xFF again, with
  // the records already written near the last tick now part of the list.
  ASSERT_EQ(Run(seam), 1);
  // 0x80 x 4 is held to the 0xFF ticks left before 0xFFFFFF.
  qvtest::ExpectHeldAtTheLatestTime(seam.Records(), MakeNote(0xFFFF00, 60, 80, 0xFF, 0));
}

// RunK21 is called directly because Run fixes the number at 11. The curve acts under a usable
// number, so the missing controllers are due to the 0x80 alone.
TEST_F(K21Rule, WithoutAControllerNumberForExpressionLeavesTheExpression) {
  FillCurve(params.expressionCurve, 150);
  params.durationPercent = 100;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 40, 3)}, 40);
  // 0x80 or more would sort as a meta record, behind the end record.
  ASSERT_EQ(RunK21(seam.Call(&params, master, slot, 0x0204, 120, 0x80), seam), 1);
  for (const EventRecord& r : seam.Records()) EXPECT_FALSE(r.isController()) << ::testing::PrintToString(r);
}

TEST_F(K21Rule, ChangesTheVelocityByItsPercentage) {
  params.velocityPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 100, 0), MakeNote(100, 62, 100, 100, 0)}, 200);
  ASSERT_EQ(Run(seam), 1);
  // 80 + 40; 100 + 50 clamped to 127.
  EXPECT_EQ(seam.Records()[0].data1, 120);
  // The notes keep indexes 0 and 1 because velocity is changed in place and puts no record ahead
  // of them.
  EXPECT_EQ(seam.Records()[1].data1, 127);
}

TEST_F(K21Rule, ScalesTheTempoUnderTheNoteAndRestoresIt) {
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 0)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // 120 where the list sets none: 180 at 0, 120 back at 60.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 180), MakeNote(0, 60, 80, 60, 0),
                                             MakeMeta(60, MetaTempo, 120), MakeMeta(60, MetaEnd, 0)};
  // The whole list is compared, so the order within a tick counts too: the tempo stands before the
  // note it governs, and the end record stays last.
  EXPECT_EQ(seam.Records(), expected);
}

// 100 at 150 percent gives the 150 at tick 30. What comes back at 60 is the list's unscaled 100,
// not the 120 from before the note, since 100 would be in force there without the rule.
TEST_F(K21Rule, ATempoRecordUnderTheNoteIsScaledAndBecomesTheOneRestored) {
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 0), MakeMeta(30, MetaTempo, 100)}, 60);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 180), MakeNote(0, 60, 80, 60, 0),
                                             MakeMeta(30, MetaTempo, 150), MakeMeta(60, MetaTempo, 100),
                                             MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The word holds the offset plus 64, so 96 means +32. The pan records are on channel 0 and the
// note on 2, yet the one at the onset is shifted and keeps its channel. A record at the note's end
// tick is no longer under it.
TEST_F(K21Rule, ShiftsThePanUnderTheNote) {
  params.panOffset = 96;
  FakeRuleSeam seam({MakeController(0, 0, 10, 50), MakeNote(0, 60, 80, 60, 2), MakeController(60, 0, 10, 40)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // The record at the onset: 50 + 32; the one at the end keeps the restore
  // away.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 10, 82), MakeNote(0, 60, 80, 60, 2),
                                             MakeController(60, 0, 10, 40), MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// Both notes scale the list's own tempo: the second yields 120 x 1.5 = 180 again, not 270 from the
// first one's record.
TEST_F(K21Rule, AChordsSecondNoteReplacesTheFirstsExpressionButAddsItsTempoBeside) {
  FillCurve(params.expressionCurve, 120);
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 1), MakeNote(0, 64, 80, 60, 2)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // Each note: expression 120 from 0, 100 back at 60; the second note's,
  // on its channel, are the ones left. Tempo 180 at 0 and 120 at 60 twice.
  const std::vector<EventRecord> expected = {
      MakeMeta(0, MetaTempo, 180),   MakeMeta(0, MetaTempo, 180),    MakeController(0, 2, 11, 120),
      MakeNote(0, 60, 80, 60, 1),    MakeNote(0, 64, 80, 60, 2),     MakeMeta(60, MetaTempo, 120),
      MakeMeta(60, MetaTempo, 120),  MakeController(60, 2, 11, 100), MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The second note also starts from the base 100, not from the 120 already written, which would
// give 144. Only one expression record may remain at tick 60.
TEST_F(K21Rule, ANoteStartingWhereTheLastEndedTakesOverItsRestore) {
  FillCurve(params.expressionCurve, 120);
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 1), MakeNote(60, 62, 80, 60, 1)}, 120);
  ASSERT_EQ(Run(seam), 1);
  // The first note's 100 at 60 goes; the second steps on at 120 from 60.
  const std::vector<EventRecord> expected = {MakeController(0, 1, 11, 120), MakeNote(0, 60, 80, 60, 1),
                                             MakeController(60, 1, 11, 120), MakeNote(60, 62, 80, 60, 1),
                                             MakeController(120, 1, 11, 100), MakeMeta(120, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// The curve holds the bend plus 256, so 306 means 50. The overwritten record keeps channel 0,
// while the centring one is new and takes the note's channel 3.
TEST_F(K21Rule, TheWheelIsAbsoluteAndReturnsToTheCentre) {
  FillCurve(params.wheelCurve, 306);
  FakeRuleSeam seam({MakeWheel(0, 0, 100), MakeNote(0, 60, 80, 60, 3)}, 60);
  ASSERT_EQ(Run(seam), 1);
  // The bend of 100 in force is overwritten with 0 + 50, and the centre
  // comes back at the end.
  const std::vector<EventRecord> expected = {MakeWheel(0, 0, 50), MakeNote(0, 60, 80, 60, 3), MakeWheel(60, 3, 0),
                                             MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// Unlike tempo, modulation returns to the value from the onset: the 90 met at tick 20 neither
// becomes the base nor comes back at 45.
TEST_F(K21Rule, ModulationStepsFromTheValueInForceAtTheOnset) {
  FillCurve(params.modulationCurve, 20);
  FakeRuleSeam seam({MakeController(0, 0, 1, 10), MakeNote(0, 60, 80, 45, 0), MakeController(20, 0, 1, 90)}, 45);
  ASSERT_EQ(Run(seam), 1);
  // Steps of 15 from the base 10: the record at 0 becomes 30, the step at 15
  // gives 30 too, the record at 20, met by the step at 30, is overwritten
  // with 30 from the same base; 10 comes back at the end.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 1, 30), MakeNote(0, 60, 80, 45, 0),
                                             MakeController(20, 0, 1, 30), MakeController(45, 0, 1, 10),
                                             MakeMeta(45, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// What a note starts from is the list's own value, as the call received
// it, even where an earlier note rescaled or overwrote the record.
struct ValuesInForceCase {
  const char* name;
  void (*set)(K21Params&);
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;
};

void PrintTo(const ValuesInForceCase& c, std::ostream* out) { *out << c.name; }

class K21ValuesInForce : public K21Rule, public ::testing::WithParamInterface<ValuesInForceCase> {};

TEST_P(K21ValuesInForce, AreTheListsOwn) {
  const ValuesInForceCase& c = GetParam();
  c.set(params);
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.Records(), c.expected);
  EXPECT_EQ(seam.workHeld, 0);
}

// Expression 120 percent over the notes at 0 and 120; the note at 20 lies
// below the keys processed.
void SwellAboveKey50(K21Params& p) {
  FillCurve(p.expressionCurve, 120);
  p.keyLow = 50;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, K21ValuesInForce,
    ::testing::Values(
        // The first note overwrites the record at 40 (80) with 120 from its
        // base 100; the note at 120 starts from the 80 the list holds there:
        // 96, and 80 back at its end.
        ValuesInForceCase{
            "a record an earlier note overwrote",
            SwellAboveKey50,
            {MakeNote(0, 60, 80, 60, 1), MakeNote(20, 40, 80, 10, 1), MakeController(40, 0, 11, 80),
             MakeNote(120, 62, 80, 60, 1)},
            180,
            {MakeController(0, 1, 11, 120), MakeNote(0, 60, 80, 60, 1), MakeNote(20, 40, 80, 10, 1),
             MakeController(40, 0, 11, 120), MakeController(60, 1, 11, 100), MakeController(120, 1, 11, 96),
             MakeNote(120, 62, 80, 60, 1), MakeController(180, 1, 11, 80), MakeMeta(180, MetaEnd, 0)}},
        // A record between the notes, which no note reaches.
        ValuesInForceCase{
            "a record between the notes",
            SwellAboveKey50,
            {MakeNote(0, 60, 80, 60, 1), MakeNote(20, 40, 80, 10, 1), MakeController(90, 0, 11, 80),
             MakeNote(120, 62, 80, 60, 1)},
            180,
            {MakeController(0, 1, 11, 120), MakeNote(0, 60, 80, 60, 1), MakeNote(20, 40, 80, 10, 1),
             MakeController(60, 1, 11, 100), MakeController(90, 0, 11, 80), MakeController(120, 1, 11, 96),
             MakeNote(120, 62, 80, 60, 1), MakeController(180, 1, 11, 80), MakeMeta(180, MetaEnd, 0)}},
        // Each note of the chord scales the tempo record at the onset from
        // the list's 100: 150, and each restores 100.
        ValuesInForceCase{"a tempo record the chord's first note scaled",
                          [](K21Params& p) { p.tempoPercent = 150; },
                          {MakeMeta(0, MetaTempo, 100), MakeNote(0, 60, 80, 60, 1), MakeNote(0, 64, 80, 60, 2)},
                          60,
                          {MakeMeta(0, MetaTempo, 150), MakeNote(0, 60, 80, 60, 1), MakeNote(0, 64, 80, 60, 2),
                           MakeMeta(60, MetaTempo, 100), MakeMeta(60, MetaTempo, 100), MakeMeta(60, MetaEnd, 0)}},
        // The note at 40 deletes the first one's restore at 60 and steps
        // from the list's 127, which its curve leaves at 127 (152 clamped):
        // it writes that at its onset, over the first note's 120.
        ValuesInForceCase{
            "a note over an earlier one whose curve keeps its onset value",
            SwellAboveKey50,
            {MakeNote(0, 60, 80, 60, 1), MakeController(20, 0, 11, 127), MakeNote(40, 62, 80, 60, 1)},
            100,
            {MakeController(0, 1, 11, 120), MakeNote(0, 60, 80, 60, 1), MakeController(20, 0, 11, 120),
             MakeController(40, 1, 11, 127), MakeNote(40, 62, 80, 60, 1), MakeMeta(100, MetaEnd, 0)}},
        // The first note overwrites the wheel record at 60 (0) with 0 + 50;
        // the note at 20 deletes its centre at 100 and ends at 60, where
        // that record, given back its 0, keeps the second note's restore
        // away.
        ValuesInForceCase{"a record at a later note's end that the earlier one overwrote",
                          [](K21Params& p) { FillCurve(p.wheelCurve, 306); },
                          {MakeNote(0, 60, 80, 100, 3), MakeNote(20, 62, 80, 40, 4), MakeWheel(60, 0, 0)},
                          100,
                          {MakeWheel(0, 3, 50), MakeNote(0, 60, 80, 100, 3), MakeWheel(20, 4, 50),
                           MakeNote(20, 62, 80, 40, 4), MakeWheel(60, 0, 0), MakeMeta(100, MetaEnd, 0)}},
        // A note without length scales the record at its onset, 100 to 150,
        // and restores the list's 100 there behind it.
        ValuesInForceCase{"a tempo record at the onset of a note without length",
                          [](K21Params& p) { p.tempoPercent = 150; },
                          {MakeMeta(30, MetaTempo, 100), MakeNote(30, 60, 80, 0, 1)},
                          60,
                          {MakeMeta(30, MetaTempo, 150), MakeMeta(30, MetaTempo, 100), MakeNote(30, 60, 80, 0, 1),
                           MakeMeta(60, MetaEnd, 0)}}));

TEST_F(K21Rule, ARefusedCopyOfTheListFailsWithTheListUnlockedAndUnchanged) {
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeMeta(0, MetaTempo, 100), MakeNote(0, 60, 80, 60, 0)}, 60);
  const std::vector<uint8_t> before = seam.block;
  seam.refuseWorkRequest = 1;
  EXPECT_EQ(Run(seam), 0);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_FALSE(seam.freed);
  EXPECT_EQ(seam.block, before);
  EXPECT_EQ(seam.workHeld, 0);
}

// The end goes to 100 because the first note ends last; the second, though it starts later, is
// over at 20.
TEST_F(K21Rule, WithEveryWordNeutralNotesAreOnlyStampedAndTheEndRaised) {
  params.mark = 1;
  params.level = 5;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 100, 0), MakeNote(10, 62, 80, 10, 0)}, 50);
  ASSERT_EQ(Run(seam), 1);
  std::vector<EventRecord> expected = {MakeNote(0, 60, 80, 100, 0), MakeNote(10, 62, 80, 10, 0),
                                       MakeMeta(100, MetaEnd, 0)};
  // MakeNote takes no priority, so the expected stamp, the level 5, is set afterwards.
  expected[0].setPriority(5);
  expected[1].setPriority(5);
  EXPECT_EQ(seam.Records(), expected);
}

// The tempo word alone would act; the zero master pairs switch it off. The call still counts as a
// success and draws no random seed.
TEST_F(K21Rule, NothingActingLeavesTheListUnlocked) {
  master = AmountsOf(0, 0);
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 0)}, 60);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);
  EXPECT_EQ(seam.seeds, 0);
}

// One row of the filter table. The setter is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct PassCase {
  const char* name;
  void (*set)(K21Params&);
  bool processed;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PassCase; without it a failing row would be printed as raw bytes.
void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class K21Tests : public K21Rule, public ::testing::WithParamInterface<PassCase> {};

// The note N(120, 60, 80, 30) after a marker off at 60: velocity 150
// percent shows whether it was processed.
TEST_P(K21Tests, DecideWhichNotesAreProcessed) {
  params.velocityPercent = 150;
  // Applied after the velocity word, so a row adds its filter to a block that already has
  // something to do.
  GetParam().set(params);
  FakeRuleSeam seam({MakeMeta(60, MetaMarker, 0), MakeNote(120, 60, 80, 30, 0)}, 240);
  ASSERT_EQ(Run(seam), 1);
  // Index 0 is the marker. A processed note has 80 x 1.5 = 120, a rejected one its old 80.
  EXPECT_EQ(seam.Records()[1].data1, GetParam().processed ? 120 : 80);
  // Three records of 8 bytes, marker, note and end: nothing is appended whether the note passes or
  // not.
  EXPECT_EQ(seam.used, 24);
}

// Lengths and positions count sixteenths of a quarter, 7.5 ticks each at 120 ticks per quarter, so
// a length of 30 is 4.
INSTANTIATE_TEST_SUITE_P(
    Words, K21Tests,
    ::testing::Values(PassCase{"open", [](K21Params&) {}, true},
                      PassCase{"level 0", [](K21Params& p) { p.level = 0; }, false},
                      PassCase{"key above the window", [](K21Params& p) { p.keyHigh = 59; }, false},
                      PassCase{"length 30 in 4..4 sixteenths", [](K21Params& p) {
                                 p.lengthFilter = 1;
                                 // Equal bounds accept exactly one value, which shows that both
                                 // ends of the window belong to it.
                                 p.lengthMin = p.lengthMax = 4;
                               }, true},
                      PassCase{"length 30 outside 5..8", [](K21Params& p) {
                                 p.lengthFilter = 1;
                                 p.lengthMin = 5;
                                 p.lengthMax = 8;
                               }, false},
                      PassCase{"mode 2: 60 from the marker off", [](K21Params& p) {
                                 p.positionMode = 2;
                                 // 120 - 60 = 60 ticks after the marker, which is 8 sixteenths.
                                 p.positionMin = p.positionMax = 8;
                               }, true},
                      PassCase{"mode 3: -120 to the end", [](K21Params& p) {
                                 p.positionMode = 3;
                                 // Positions against the end are negative: 120 - 240 = -120 ticks,
                                 // or -16.
                                 p.positionMin = p.positionMax = -16;
                               }, true},
                      PassCase{"mode 3 outside", [](K21Params& p) {
                                 p.positionMode = 3;
                                 // The same -16 falls below the lower bound of -8.
                                 p.positionMin = -8;
                                 p.positionMax = 0;
                               }, false},
                      PassCase{"mode 4 names no position", [](K21Params& p) {
                                 p.positionMode = 4;
                                 // The widest window 16 bits allow, so the rejection can only come
                                 // from the mode.
                                 p.positionMin = -32768;
                                 p.positionMax = 32767;
                               }, false}));

// One call covers both conditions: the step of 0 stops expression, and 7 ticks per quarter leave
// modulation without a step, where 120 gave 15.
TEST_F(K21Rule, AnEnvelopeStepBelowOneOrAResolutionBelowEightLeavesItsEnvelopesOut) {
  FillCurve(params.expressionCurve, 120);
  FillCurve(params.modulationCurve, 20);
  params.envelopeStep = 0;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 0)}, 60);
  ASSERT_EQ(Run(seam, 7), 1);
  // Just the note and the end record, 8 bytes each.
  EXPECT_EQ(seam.used, 16);
}

TEST_F(K21Rule, AFullListFailsAtOnce) {
  // Tempo needs new records, so it runs into the full list; a velocity change would fit in place.
  params.tempoPercent = 150;
  FakeRuleSeam seam({MakeNote(0, 60, 80, 60, 0)}, 60, 0);
  EXPECT_EQ(Run(seam), 0);
  EXPECT_TRUE(seam.freed);
}

}  // namespace
}  // namespace qv
