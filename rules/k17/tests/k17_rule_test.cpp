#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k17_rule.h"
#include "latest_time_checks.h"
#include "phrase_params_builder.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;

class K17Rule : public ::testing::Test {
 protected:
  int32_t Run(FakeRuleSeam& seam, uint16_t ticksPerQuarter = 120, uint16_t meter = 0x0204) {
    return RunK17(seam.Call(&params, master, slot, meter, ticksPerQuarter, 11), seam);
  }
  K17Params params = qvtest::OpenPhraseParams();
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// Three rising notes 120 ticks apart: one phrase, 0 to 340.
std::vector<EventRecord> RisingPhrase(uint32_t start, uint8_t channel) {
  return {MakeNote(start, 60, 100, 100, channel), MakeNote(start + 120, 62, 100, 100, channel),
          MakeNote(start + 240, 64, 100, 100, channel)};
}

TEST_F(K17Rule, ShapesTheVelocityAcrossEachPhraseWithItsOwnDraw) {
  params.search.noteCount = 3;
  FillCurve(params.velocityCurve, 0, 44, 120);
  FillCurve(params.velocityCurve, 45, 89, 80);
  FillCurve(params.velocityCurve, 90, 127, 150);
  master.pairs[FeatureVelocity].random = 10;
  slot.pairs[FeatureVelocity].random = 10;
  std::vector<EventRecord> records = RisingPhrase(0, 1);
  for (const EventRecord& r : RisingPhrase(400, 1)) records.push_back(r);
  FakeRuleSeam seam(records, 740);
  // r = 10: the first draw (0) gives 90 + 0, the second (32767) 90 + 21.
  seam.Script({0, 32767});
  ASSERT_EQ(Run(seam), 1);
  // Span 340: the notes read entries 0, 45 (45.18) and 90 (90.35).
  // Strength 90: 100 + 18, 100 - 18, 100 + 45 (127 at most).
  // Strength 111: 100 + trunc(22.2), 100 - trunc(22.2), 155 clamped.
  const std::vector<uint8_t> velocities = {118, 82, 127, 122, 78, 127};
  const std::vector<EventRecord> after = seam.Records();
  ASSERT_EQ(after.size(), 7u);
  for (size_t i = 0; i < velocities.size(); ++i) {
    EXPECT_EQ(after[i].data1, velocities[i]) << "note " << i;
    EXPECT_EQ(after[i].duration(), 100) << "note " << i;
  }
  EXPECT_EQ(after[6], MakeMeta(740, MetaEnd, 0));
  EXPECT_EQ(seam.seeds, 1);
  EXPECT_EQ(seam.drawsTaken, 2);
  EXPECT_EQ(seam.lockDepth, 0);
}

class K17TempoRule : public K17Rule {
 protected:
  void SetUp() override {
    params.search.noteCount = 2;
    FillCurve(params.tempoCurve, 0, 63, 110);
    FillCurve(params.tempoCurve, 64, 127, 90);
  }
};

TEST_F(K17TempoRule, StepsTheTempoAndRestoresItAtThePhrasesEnd) {
  FakeRuleSeam seam({MakeMeta(0, MetaTempo, 100), MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)}, 120);
  ASSERT_EQ(Run(seam), 1);
  // Steps of 15 ticks over 0..120. At 0 the tempo record (100) becomes 110
  // (entry 0); 15, 30, 45 give 110 again; 60 reads entry 64: 90, appended;
  // 75..105 give 90. The tempo at the end (100) differs: restored at 120.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 110), MakeNote(0, 60, 100, 60, 0),
                                             MakeMeta(60, MetaTempo, 90),  MakeNote(60, 62, 100, 60, 0),
                                             MakeMeta(120, MetaTempo, 100), MakeMeta(120, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17TempoRule, ATempoRecordAtThePhrasesEndSuppressesTheRestore) {
  FakeRuleSeam seam({MakeMeta(0, MetaTempo, 100), MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0),
                     MakeMeta(120, MetaTempo, 130)},
                    120);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 110),  MakeNote(0, 60, 100, 60, 0),
                                             MakeMeta(60, MetaTempo, 90),   MakeNote(60, 62, 100, 60, 0),
                                             MakeMeta(120, MetaTempo, 130), MakeMeta(120, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17TempoRule, WithoutATempoRecordTheStepsStartFrom120) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)}, 120);
  ASSERT_EQ(Run(seam), 1);
  // 120 + 12 at 0, 120 - 12 at 60, 120 restored at 120.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 132), MakeNote(0, 60, 100, 60, 0),
                                             MakeMeta(60, MetaTempo, 108), MakeNote(60, 62, 100, 60, 0),
                                             MakeMeta(120, MetaTempo, 120), MakeMeta(120, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17Rule, RescalesExpressionInTheNotesSlotAndRestoresIt) {
  FillCurve(params.expressionCurve, 0, 31, 150);
  FillCurve(params.expressionCurve, 32, 63, 120);
  FillCurve(params.expressionCurve, 64, 127, 50);
  FakeRuleSeam seam({MakeController(0, 0, 11, 100), MakeNote(0, 60, 100, 40, 3), MakeController(20, 0, 11, 80)}, 40);
  ASSERT_EQ(Run(seam), 1);
  // One note, the whole curve its slot; steps of 10 over 0..40 read entries
  // 0, 32, 64, 96. At 0 the record (100) becomes 127 (150 clamped); at 10,
  // 100 + 20 = 120 is appended; at 20 the record (80) becomes 80 - 40 = 40;
  // at 30, 40 again. The last unscaled value met (80) differs from 40: the
  // value at the end (80) is restored at 40, on the phrase's channel.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 11, 127), MakeNote(0, 60, 100, 40, 3),
                                             MakeController(10, 3, 11, 120), MakeController(20, 0, 11, 40),
                                             MakeController(40, 3, 11, 80),  MakeMeta(40, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.drawsTaken, 1);
}

// A phrase starts from the list's own values, as the call received them,
// even where the phrase before rescaled the record: one-note phrases at 0
// and 60, expression 120 percent over entries 0 to 63 and 80 over 64 to
// 127, in steps of 20 (entries 0, 42, 85 over 60 ticks).
TEST_F(K17Rule, APhraseStartsFromTheListsOwnExpression) {
  FillCurve(params.expressionCurve, 0, 63, 120);
  FillCurve(params.expressionCurve, 64, 127, 80);
  params.envelopeStep = 20;
  struct Case {
    const char* name;
    int16_t durations;  // percent
    std::vector<EventRecord> records;
    std::vector<EventRecord> expected;
  };
  const Case cases[] = {
      // The first phrase rescales the record at 30 (100, entry 64) to 80 and
      // restores 100 at 60; the second steps from that 100: 120, then 80 at
      // 100, and 100 back.
      {"a record the phrase before rescaled",
       100,
       {MakeNote(0, 60, 100, 60, 3), MakeController(30, 0, 11, 100), MakeNote(60, 62, 100, 60, 3)},
       {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(30, 0, 11, 80),
        MakeController(60, 3, 11, 100), MakeController(60, 3, 11, 120), MakeNote(60, 62, 100, 60, 3),
        MakeController(100, 3, 11, 80), MakeController(120, 3, 11, 100), MakeMeta(120, MetaEnd, 0)}},
      // Notes of 30 ticks made 60: the first phrase ends at 30, but its
      // curve steps on over the note and rescales the record at 40 (100) to
      // 80, so its restore stands at the note's end, 60, with that record's
      // 100. The second phrase starts from that 100; its restore stands at
      // its note's end, 120, after its 80 at 100.
      {"a record a lengthened note of the phrase before rescaled",
       200,
       {MakeNote(0, 60, 100, 30, 3), MakeController(40, 0, 11, 100), MakeNote(60, 62, 100, 30, 3)},
       {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(40, 0, 11, 80),
        MakeController(60, 3, 11, 100), MakeController(60, 3, 11, 120), MakeNote(60, 62, 100, 60, 3),
        MakeController(100, 3, 11, 80), MakeController(120, 3, 11, 100), MakeMeta(120, MetaEnd, 0)}},
      // The same with a record of 90 at the second onset: it keeps the first
      // phrase's restore at 60 away; the second phrase rescales it to 108,
      // steps to 72 at 100 and restores 90 at 120.
      {"a record at a lengthened note's end",
       200,
       {MakeNote(0, 60, 100, 30, 3), MakeController(40, 0, 11, 100), MakeController(60, 0, 11, 90),
        MakeNote(60, 62, 100, 30, 3)},
       {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(40, 0, 11, 80),
        MakeController(60, 0, 11, 108), MakeNote(60, 62, 100, 60, 3), MakeController(100, 3, 11, 72),
        MakeController(120, 3, 11, 90), MakeMeta(120, MetaEnd, 0)}},
      // The record at the first phrase's end keeps its restore away; the
      // second phrase rescales it, 80 to 96, steps to 64 at 100 and
      // restores 80.
      {"a record at the next onset",
       100,
       {MakeNote(0, 60, 100, 60, 3), MakeController(60, 0, 11, 80), MakeNote(60, 62, 100, 60, 3)},
       {MakeController(0, 3, 11, 120), MakeNote(0, 60, 100, 60, 3), MakeController(40, 3, 11, 80),
        MakeController(60, 0, 11, 96), MakeNote(60, 62, 100, 60, 3), MakeController(100, 3, 11, 64),
        MakeController(120, 3, 11, 80), MakeMeta(120, MetaEnd, 0)}},
  };
  for (const Case& c : cases) {
    FillCurve(params.durationCurve, 0, 127, c.durations);
    FakeRuleSeam seam(c.records, 120);
    ASSERT_EQ(Run(seam), 1) << c.name;
    EXPECT_EQ(seam.Records(), c.expected) << c.name;
  }
}

TEST_F(K17Rule, WithoutAControllerNumberForExpressionLeavesTheExpression) {
  FillCurve(params.expressionCurve, 0, 127, 150);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 40, 3)}, 40);
  // 0x80 or more would sort as a meta record, behind the end record.
  ASSERT_EQ(RunK17(seam.Call(&params, master, slot, 0x0204, 120, 0x80), seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);  // nothing else acts
}

// One note over 0..20 with a wheel record after it at 15 and a record of
// the kind at the phrase's end, 20: the restore looks only at the records
// right after the note that lie at the end, so the wheel record ends that
// look at once.
TEST_F(K17Rule, ExpressionRestoreComparesTheLastUnscaledValueMet) {
  FillCurve(params.expressionCurve, 0, 63, 50);
  FillCurve(params.expressionCurve, 64, 127, 100);
  FakeRuleSeam seam({MakeController(0, 0, 11, 100), MakeNote(0, 60, 100, 20, 0), MakeWheel(15, 0, 0),
                     MakeController(20, 0, 11, 90)},
                    20);
  ASSERT_EQ(Run(seam), 1);
  // At 0 the record (100) becomes 50; at 10 entry 64 gives 100, appended.
  // The last unscaled value met, 100, equals that: no restore, though the
  // value at the end (90) differs.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 11, 50), MakeNote(0, 60, 100, 20, 0),
                                             MakeController(10, 0, 11, 100), MakeWheel(15, 0, 0),
                                             MakeController(20, 0, 11, 90), MakeMeta(20, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17Rule, PanRestoreComparesTheValueAtThePhrasesEnd) {
  FillCurve(params.panCurve, 0, 63, 32);
  FillCurve(params.panCurve, 64, 127, 64);
  FakeRuleSeam seam({MakeController(0, 0, 10, 64), MakeNote(0, 60, 100, 20, 0), MakeWheel(15, 0, 0),
                     MakeController(20, 0, 10, 50)},
                    20);
  ASSERT_EQ(Run(seam), 1);
  // Steps of 15: at 0 the record (64) becomes 32; at 15 entry 96 gives 64,
  // appended. The value at the end (50) differs from 64 and the wheel record
  // ends the look for a pan record at 20: 50 is restored there.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 10, 32), MakeNote(0, 60, 100, 20, 0),
                                             MakeWheel(15, 0, 0),           MakeController(15, 0, 10, 64),
                                             MakeController(20, 0, 10, 50), MakeController(20, 0, 10, 50),
                                             MakeMeta(20, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17Rule, PanTakesTheVariableStrengthAndWheelItsDraw) {
  FillCurve(params.panCurve, 0, 127, 96);
  FillCurve(params.wheelCurve, 0, 127, 306);
  params.envelopeStep = 16;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 32, 2)}, 32);
  ASSERT_EQ(Run(seam), 1);
  // Pan 64 + 32 from 0 (steps 0, 15, 30), 64 restored at 32; wheel 0 + 50
  // from 0 (steps 0, 16), centre restored at 32.
  const std::vector<EventRecord> expected = {MakeController(0, 2, 10, 96), MakeWheel(0, 2, 50),
                                             MakeNote(0, 60, 100, 32, 2),  MakeController(32, 2, 10, 64),
                                             MakeWheel(32, 2, 0),          MakeMeta(32, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.drawsTaken, 1);
}

TEST_F(K17Rule, LengthenedDurationsStopAtTheNextOnsetAndRaiseTheEnd) {
  params.search.noteCount = 2;
  FillCurve(params.durationCurve, 0, 127, 200);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 50, 0), MakeNote(60, 62, 100, 50, 0)}, 110);
  ASSERT_EQ(Run(seam), 1);
  // Both become 100; the first is cut back to the second's onset.
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 100, 0),
                                             MakeMeta(160, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17Rule, LegatoTiesANoteToTheNextOnset) {
  params.search.noteCount = 3;
  params.legato[0] = 1;
  params.legato[2] = 1;  // beyond the N - 1 switches read
  FakeRuleSeam seam({MakeNote(0, 60, 100, 30, 0), MakeNote(100, 62, 100, 30, 0), MakeNote(200, 64, 100, 30, 0)}, 230);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 100, 0), MakeNote(100, 62, 100, 30, 0),
                                             MakeNote(200, 64, 100, 30, 0), MakeMeta(230, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.drawsTaken, 0);
}

TEST_F(K17Rule, MarkStampsThePhrasesNotesWithTheLevel) {
  params.search.mark = 1;
  params.search.level = 5;
  FillCurve(params.velocityCurve, 0, 127, 120);
  EventRecord below = MakeNote(0, 60, 100, 10, 9);
  below.setPriority(4);
  EventRecord at = MakeNote(20, 62, 100, 10, 9);
  at.setPriority(5);
  FakeRuleSeam seam({below, at}, 30);
  ASSERT_EQ(Run(seam), 1);
  EventRecord stamped = MakeNote(0, 60, 120, 10, 9);
  stamped.setPriority(5);
  const std::vector<EventRecord> expected = {stamped, at, MakeMeta(30, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K17Rule, NothingActsWithNeutralCurvesOrZeroAmounts) {
  FakeRuleSeam neutral({MakeNote(0, 60, 100, 10, 0)}, 10);
  EXPECT_EQ(Run(neutral), 1);
  EXPECT_EQ(neutral.lockCalls, 0);
  EXPECT_EQ(neutral.seeds, 0);

  FillCurve(params.velocityCurve, 0, 127, 120);
  master = AmountsOf(0, 0);
  FakeRuleSeam off({MakeNote(0, 60, 100, 10, 0)}, 10);
  EXPECT_EQ(Run(off), 1);
  EXPECT_EQ(off.lockCalls, 0);
  EXPECT_EQ(off.seeds, 0);
}

TEST_F(K17Rule, AFullListIsFreedAndTheCallFails) {
  FillCurve(params.tempoCurve, 0, 127, 110);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10, 0);
  EXPECT_EQ(Run(seam), 0);
  EXPECT_TRUE(seam.freed);
  EXPECT_EQ(seam.unlockCalls, 0);
}

struct Unrunnable {
  const char* what;
  int16_t noteCount;
  int16_t positionMode;
  uint16_t meter;
  uint16_t ticksPerQuarter;
  int16_t envelopeStep;
  bool tempo, expression, wheel, pan, modulation;
};

void PrintTo(const Unrunnable& c, std::ostream* out) { *out << c.what; }

class K17Unrunnable : public K17Rule, public ::testing::WithParamInterface<Unrunnable> {};

TEST_P(K17Unrunnable, IsSkippedWithTheListUntouched) {
  const Unrunnable& c = GetParam();
  params.search.noteCount = c.noteCount;
  params.search.positionMode = c.positionMode;
  params.envelopeStep = c.envelopeStep;
  FillCurve(params.velocityCurve, 0, 127, c.tempo || c.expression || c.wheel || c.pan || c.modulation ? 100 : 120);
  if (c.tempo) FillCurve(params.tempoCurve, 0, 127, 110);
  if (c.expression) FillCurve(params.expressionCurve, 0, 127, 110);
  if (c.wheel) FillCurve(params.wheelCurve, 0, 127, 300);
  if (c.pan) FillCurve(params.panCurve, 0, 127, 70);
  if (c.modulation) FillCurve(params.modulationCurve, 0, 127, 5);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  EXPECT_EQ(Run(seam, c.ticksPerQuarter, c.meter), 1);
  EXPECT_EQ(seam.lockCalls, 0);
  EXPECT_EQ(seam.seeds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, K17Unrunnable,
    ::testing::Values(Unrunnable{"no notes per phrase", 0, 0, 0x0204, 120, 10, false, false, false, false, false},
                      Unrunnable{"more notes than the pattern holds", 9, 0, 0x0204, 120, 10, false, false, false, false,
                                 false},
                      Unrunnable{"a bar of no beats", 1, 1, 0x0200, 120, 10, false, false, false, false, false},
                      Unrunnable{"tempo steps of 0", 1, 0, 0x0204, 7, 10, true, false, false, false, false},
                      Unrunnable{"pan and modulation steps of 0", 1, 0, 0x0204, 7, 10, false, false, false, true, true},
                      Unrunnable{"expression steps of 0", 1, 0, 0x0204, 120, 0, false, true, false, false, false},
                      Unrunnable{"wheel steps below 0", 1, 0, 0x0204, 120, -5, false, false, true, false, false}));

// A note at 0xFFFF00 of 0x80 ticks that a durations curve of 400 would
// lengthen to 512 ticks, past the last tick a record's time holds, beside one
// curve that restores its value at the phrase's end; the rule runs twice on
// the list, as two slots would.
struct NearTheLatestTime {
  const char* what;
  bool tempo, expression, wheel, pan, modulation;
};

void PrintTo(const NearTheLatestTime& c, std::ostream* out) { *out << c.what; }

class K17NearTheLatestTime : public K17Rule, public ::testing::WithParamInterface<NearTheLatestTime> {};

TEST_P(K17NearTheLatestTime, HoldsTheNoteAtTheLatestTimeAndPlacesNothingNearTheStart) {
  const NearTheLatestTime& c = GetParam();
  FillCurve(params.durationCurve, 0, 127, 400);
  if (c.tempo) FillCurve(params.tempoCurve, 0, 127, 150);
  if (c.expression) FillCurve(params.expressionCurve, 0, 127, 150);
  if (c.wheel) FillCurve(params.wheelCurve, 0, 127, 300);
  if (c.pan) FillCurve(params.panCurve, 0, 127, 100);
  if (c.modulation) FillCurve(params.modulationCurve, 0, 127, 40);
  FakeRuleSeam seam({MakeNote(0xFFFF00, 60, 100, 0x80, 0)}, 0xFFFF80);
  ASSERT_EQ(Run(seam), 1);
  ASSERT_EQ(Run(seam), 1);
  // 0x80 x 4 is held to the 0xFF ticks left before 0xFFFFFF.
  qvtest::ExpectHeldAtTheLatestTime(seam.Records(), MakeNote(0xFFFF00, 60, 100, 0xFF, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, K17NearTheLatestTime,
    ::testing::Values(NearTheLatestTime{"expression", false, true, false, false, false},
                      NearTheLatestTime{"tempo", true, false, false, false, false},
                      NearTheLatestTime{"wheel", false, false, true, false, false},
                      NearTheLatestTime{"pan", false, false, false, true, false},
                      NearTheLatestTime{"modulation", false, false, false, false, true}));

TEST_F(K17Rule, ACurveThatCannotStepIsLeftOutAndTheOthersStillAct) {
  FillCurve(params.tempoCurve, 0, 127, 110);
  FillCurve(params.velocityCurve, 0, 127, 120);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  ASSERT_EQ(Run(seam, 7), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 120, 10, 0), MakeMeta(10, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.drawsTaken, 1);  // velocity only
}

TEST_F(K17Rule, ReadsItsParameterBlockFromTheCallersBytes) {
  // The block as a style file carries it: noteCount at byte 4, the
  // velocity curve at byte 592.
  params.search.noteCount = 5;
  std::vector<uint8_t> block(sizeof(K17Params));
  std::memcpy(block.data(), &params, sizeof params);
  block[4] = 1;
  block[5] = 0;
  for (size_t i = 592; i < 848; i += 2) {
    block[i] = 120;
    block[i + 1] = 0;
  }
  FakeRuleSeam seam({MakeNote(0, 60, 100, 10, 0)}, 10);
  ASSERT_EQ(RunK17(seam.Call(block.data(), master, slot), seam), 1);
  EXPECT_EQ(seam.Records()[0].data1, 120);
}

}  // namespace
}  // namespace qv
