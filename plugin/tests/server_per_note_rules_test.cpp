// The real per-note modules run by the real filter from a written style.
// The modules seed their generator from the clock, so every pair is slot
// 200 and master 50 with no randomness: the strength trunc((200 + x) * 50 /
// 100) is 100 whether x is 0 or 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "fill_curve.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "k29_rule.h"
#include "k50_rule.h"
#include "per_note_params_builder.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;

const FeatureAmounts kSlotAmounts = EveryPair(200, 0);

class ServerPerNoteRules : public RuleFilter {
 protected:
  void SetUp() override {
    Install(QV_K29_MODULE, 29);
    Install(QV_K50_MODULE, 50);
    Install(QV_K21_MODULE, 21);
  }
  void StartWith(const std::vector<qvtest::StyleRuleRecord>& rules, const FeatureAmounts& master = EveryPair(50, 0)) {
    PutStyle("PerNote", StyleOf(rules));
    Start(StateNaming("PerNote", master));
  }
};

// Head 15 ticks, period 7, second key an octave up; expression 120 percent
// in steps of 20.
PerNoteSettings SplitWithExpression() {
  PerNoteSettings settings = qvtest::OpenPerNoteSettings();
  settings.tests.headLength = 2;
  settings.tests.repeatPeriod = 1;
  WriteWord(settings.tests.secondKeyInterval, 12);
  qvtest::FillCurve(settings.curves.expression, 120);
  settings.envelopeStep = 20;
  return settings;
}

// The filter puts expression 100 and pan 64 in front of the note on its
// channel. The expression record at 0 is rescaled to 120 in place and 100
// restored at the note's end, 60; the note keeps its head of 15 ticks and
// six repeated notes of 7 follow at 15 ... 50, every other one on key 72.
std::vector<mfx::MfxEvent> SplitWithExpressionOut() {
  std::vector<mfx::MfxEvent> out = {ControllerEvent(0, 1, 11, 120, 4), ControllerEvent(0, 1, 10, 64, 4),
                                    NoteOut(0, 1, 60, 100, 15, 4)};
  for (int32_t t = 15, k = 1; t <= 50; t += 7, ++k) out.push_back(NoteOut(t, 1, k % 2 ? 72 : 60, 100, 7, 4));
  out.push_back(ControllerEvent(60, 1, 11, 100, 4));
  return out;
}

TEST_F(ServerPerNoteRules, K29SplitsANoteAndLaysItsExpression) {
  const K29Params params = qvtest::BlockOfSettings(SplitWithExpression());
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(29, BlockOf(params), kSlotAmounts)}));
  ExpectSameEvents(Process({NoteEvent(0, 1, 60, 100, 60, 4)}), SplitWithExpressionOut());
  EXPECT_EQ(errorCode->load(), 0);
}

// With the expression row muted, the variable slider (50) carries the
// expression bound by target 4: the same strength, the same records, and
// the pan record the filter put in front stays as it is.
TEST_F(ServerPerNoteRules, K50LaysTheExpressionBoundToTheVariableSlider) {
  K50Params params{};
  params.perNote = qvtest::BlockOfSettings(SplitWithExpression());
  WriteWord(params.variableTarget, FeatureExpression);
  FeatureAmounts master = EveryPair(50, 0);
  master.pairs[FeatureExpression] = {0, 0};
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(50, BlockOf(params), kSlotAmounts)}, master));
  ExpectSameEvents(Process({NoteEvent(0, 1, 60, 100, 60, 4)}), SplitWithExpressionOut());
  EXPECT_EQ(errorCode->load(), 0);
}

K21Params LouderLongerPanned() {
  K21Params params = qvtest::OpenK21Params();
  params.durationPercent = 150;
  params.velocityPercent = 150;
  params.panOffset = 96;
  return params;
}

// Velocity 80 + 40; durations 150 percent, the first cut at the second's
// onset (120), the second 75. The filter's pan 64 at 0 becomes 96 under
// the first note and comes back at 120, where the second note, reading the
// pan as the scan met it (64), puts its own 96; 64 again at 195.
TEST_F(ServerPerNoteRules, K21ShapesEveryNoteWithItsPercentagesAndPan) {
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(21, BlockOf(LouderLongerPanned()), kSlotAmounts)}));
  const auto out = Process({NoteEvent(0, 1, 60, 80, 100, 4), NoteEvent(120, 1, 60, 80, 50, 4)});
  ExpectSameEvents(out, {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 96, 4),
                         NoteOut(0, 1, 60, 120, 120, 4), ControllerEvent(120, 1, 10, 64, 4),
                         ControllerEvent(120, 1, 10, 96, 4), NoteOut(120, 1, 60, 120, 75, 4),
                         ControllerEvent(195, 1, 10, 64, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerPerNoteRules, K21WorksOnWhatK29Left) {
  PerNoteSettings split = qvtest::OpenPerNoteSettings();
  split.tests.repeatPeriod = 4;  // 30 ticks
  K21Params louder = LouderLongerPanned();
  louder.durationPercent = 100;
  louder.panOffset = 64;
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(29, BlockOf(qvtest::BlockOfSettings(split)), kSlotAmounts),
                                     Rule(21, BlockOf(louder), kSlotAmounts)}));
  // Two periods of 30, both 80 + 40.
  ExpectSameEvents(Process({NoteEvent(0, 1, 60, 80, 60, 4)}),
                   {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 64, 4), NoteOut(0, 1, 60, 120, 30, 4),
                    NoteOut(30, 1, 60, 120, 30, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

}  // namespace
}  // namespace qv
