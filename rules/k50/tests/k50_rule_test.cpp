// Rule 50 at 120 ticks per quarter: rule 29 without pan, its variable
// feature bound to start time, expression or wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "fill_curve.h"
#include "k50_rule.h"
#include "per_note_params_builder.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;

// One period of 60 ticks: the note is not split. Expression 120 percent in
// steps of 20, pan 96 (never read), the variable slider at 100 and the
// user's own rows of start time, expression and wheel muted.
class K50Rule : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.tests.repeatPeriod = 8;
    FillCurve(settings.curves.expression, 120);
    FillCurve(settings.curves.pan, 96);
    settings.envelopeStep = 20;
    for (FeatureId muted : {FeatureStartTime, FeatureExpression, FeatureWheel}) master.pairs[muted] = {0, 0};
  }
  int32_t Run(FakeRuleSeam& seam, int16_t target, int16_t random = 0) {
    params.perNote = qvtest::BlockOfSettings(settings);
    WriteWord(params.variableTarget, target);
    WriteWord(params.variableRandom, random);
    return RunK50(seam.Call(&params, master, slot, 0x0204, 120, 11), seam);
  }
  PerNoteSettings settings = qvtest::OpenPerNoteSettings();
  K50Params params{};
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

TEST_F(K50Rule, TheBoundExpressionFollowsTheVariableAmountAndPanIsNeverWritten) {
  FakeRuleSeam seam({MakeController(0, 0, 10, 64), MakeNote(0, 60, 100, 60, 3)}, 60);
  ASSERT_EQ(Run(seam, FeatureExpression), 1);
  // The expression pair is (100, 0) from the slider: strength 100, 120 at
  // 0 and 100 back at 60, as rule 29 lays it; the pan record stays 64.
  const std::vector<EventRecord> expected = {MakeController(0, 0, 10, 64), MakeController(0, 3, 11, 120),
                                             MakeNote(0, 60, 100, 60, 3), MakeController(60, 3, 11, 100),
                                             MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K50Rule, TheBoundFeatureTakesTheStylesRandomness) {
  master.pairs[FeatureVariable].amount = 100;
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 3)}, 60);
  seam.Script({32767});
  // r = min(slot 0, style 30) = 0: the draw of 32767 gives x = 1 and
  // strength 101; 100 + trunc(100 * 101 * 20 / 10000) = 120 still.
  ASSERT_EQ(Run(seam, FeatureExpression, 30), 1);
  EXPECT_EQ(seam.drawsTaken, 1);
  EXPECT_EQ(seam.Records()[0], MakeController(0, 3, 11, 120));
}

TEST_F(K50Rule, AZeroVariableAmountSwitchesTheBoundFeatureOff) {
  master.pairs[FeatureExpression] = {100, 0};
  master.pairs[FeatureVariable] = {0, 0};
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 3)}, 60);
  ASSERT_EQ(Run(seam, FeatureExpression), 1);
  EXPECT_EQ(seam.used, 16);
}

class K50Unbound : public K50Rule, public ::testing::WithParamInterface<int16_t> {};

TEST_P(K50Unbound, TargetsOtherThanStartTimeExpressionAndWheelBindNothing) {
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 3)}, 60);
  ASSERT_EQ(Run(seam, GetParam()), 1);
  const std::vector<EventRecord> unchanged = {MakeNote(0, 60, 100, 60, 3), MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), unchanged);
}

INSTANTIATE_TEST_SUITE_P(Targets, K50Unbound, ::testing::Values(0, 2, 3, 6, 7, -1));

TEST_F(K50Rule, StartTimeAndWheelCanBeBound) {
  settings.tests.repeatPeriod = 1;
  settings.tests.headLength = 0;
  FillCurve(settings.curves.expression, 100);
  FillCurve(settings.curves.timing, 75);
  FillCurve(settings.curves.wheel, 306);
  FakeRuleSeam timed({MakeNote(0, 60, 100, 14, 0)}, 14);
  ASSERT_EQ(Run(timed, FeatureStartTime), 1);
  // The repeated note moves by 11; the wheel stays muted.
  const std::vector<EventRecord> moved = {MakeNote(0, 60, 100, 7, 0), MakeNote(18, 60, 100, 7, 0),
                                          MakeMeta(25, MetaEnd, 0)};
  EXPECT_EQ(timed.Records(), moved);
  FakeRuleSeam bent({MakeNote(0, 60, 100, 14, 0)}, 14);
  ASSERT_EQ(Run(bent, FeatureWheel), 1);
  const std::vector<EventRecord> wheel = {MakeWheel(0, 0, 50), MakeNote(0, 60, 100, 7, 0), MakeNote(7, 60, 100, 7, 0),
                                          MakeWheel(14, 0, 0), MakeMeta(14, MetaEnd, 0)};
  EXPECT_EQ(bent.Records(), wheel);
}

TEST_F(K50Rule, TheBoundWheelStartsFromAndRestoresTheListsOwnValues) {
  FillCurve(settings.curves.expression, 100);
  FillCurve(settings.curves.wheel, 306);
  struct Case {
    const char* name;
    EventRecord wheel;  // between or at the onsets of notes at 0 and 60
    std::vector<EventRecord> expected;
  };
  const Case cases[] = {
      // The first note bends the record at 30 from 100 to 150 and restores
      // 100 at 60; the second starts from that 100: 150, and 100 back.
      {"a record the note before bent",
       MakeWheel(30, 0, 100),
       {MakeWheel(0, 3, 50), MakeNote(0, 60, 100, 60, 3), MakeWheel(30, 0, 150), MakeWheel(60, 3, 100),
        MakeWheel(60, 3, 150), MakeNote(60, 62, 100, 60, 3), MakeWheel(120, 3, 100), MakeMeta(120, MetaEnd, 0)}},
      // The record at the second onset keeps the first note's restore away;
      // the second note bends it, 80 to 130, and restores 80.
      {"a record at the next onset",
       MakeWheel(60, 0, 80),
       {MakeWheel(0, 3, 50), MakeNote(0, 60, 100, 60, 3), MakeWheel(60, 0, 130), MakeNote(60, 62, 100, 60, 3),
        MakeWheel(120, 3, 80), MakeMeta(120, MetaEnd, 0)}},
  };
  for (const Case& c : cases) {
    FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 3), c.wheel, MakeNote(60, 62, 100, 60, 3)}, 120);
    ASSERT_EQ(Run(seam, FeatureWheel), 1) << c.name;
    EXPECT_EQ(seam.Records(), c.expected) << c.name;
  }
}

TEST_F(K50Rule, ARefusedTrainBufferFailsWithTheListUnlockedAndUnchanged) {
  FillCurve(settings.curves.expression, 100);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 0)}, 60);
  const std::vector<uint8_t> before = seam.block;
  seam.refuseWorkRequest = 1;
  EXPECT_EQ(Run(seam, FeatureExpression), 0);
  EXPECT_EQ(seam.lockDepth, 0);
  EXPECT_EQ(seam.block, before);
  EXPECT_EQ(seam.workHeld, 0);
}

}  // namespace
}  // namespace qv
