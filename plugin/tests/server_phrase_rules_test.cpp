// The real phrase-pattern modules K17.DLL, K43.DLL and K26.DLL, run by the real
// filter from a written style. The modules seed their generator from the
// clock, so every pair is slot 200 and master 50 with no randomness: the
// strength trunc((200 + x) * 50 / 100) is 100 whether x is 0 or 1.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "k17_rule.h"
#include "k26_params_builder.h"
#include "k43_rule.h"
#include "phrase_params_builder.h"
#include "rule_call_log.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::FillCurve;
using qvtest::NoteEvent;

const FeatureAmounts kSlotAmounts = EveryPair(200, 0);

class ServerPhraseRules : public RuleFilter {
 protected:
  void SetUp() override {
    Install(QV_K17_MODULE, 17);
    Install(QV_K43_MODULE, 43);
    Install(QV_K26_MODULE, 26);
  }
  void StartWith(const std::vector<qvtest::StyleRuleRecord>& rules, const FeatureAmounts& master = EveryPair(50, 0)) {
    PutStyle("Phrase", StyleOf(rules));
    Start(StateNaming("Phrase", master));
  }
};

// Three rising notes 120 ticks apart on channel 1: one phrase over 0..340.
std::vector<mfx::MfxEvent> RisingPhrase() {
  return {NoteEvent(0, 1, 60, 100, 100, 4), NoteEvent(120, 1, 62, 100, 100, 4), NoteEvent(240, 1, 64, 100, 100, 4)};
}

K17Params RisingVelocityParams() {
  K17Params params = qvtest::OpenPhraseParams(3);
  FillCurve(params.velocityCurve, 0, 44, 120);
  FillCurve(params.velocityCurve, 45, 89, 80);
  FillCurve(params.velocityCurve, 90, 127, 150);
  return params;
}

TEST_F(ServerPhraseRules, K17ShapesTheVelocityAcrossAPhraseAndItsTempoStaysInside) {
  Install(QV_FAKE_RULE_RECORDER, 21);
  K17Params params = RisingVelocityParams();
  FillCurve(params.tempoCurve, 0, 127, 110);
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(17, BlockOf(params), kSlotAmounts), Rule(21)}));

  const auto out = Process(RisingPhrase());

  // The notes read velocity entries 0, 45 (120 * 128 / 340 = 45.18) and 90
  // (90.35): 100 + 20, 100 - 20, 100 + 50 clamped to 127. The tempo, 120
  // where the list sets none, steps to 132 at 0 and stays there; at the
  // phrase's end (340) 120 is restored. The module after it sees both
  // tempo records; none reaches the host.
  const std::vector<EventRecord> shaped = {MakeMeta(0, MetaTempo, 132),   MakeController(0, 1, 11, 100),
                                           MakeController(0, 1, 10, 64),  MakeNote(0, 60, 120, 100, 1),
                                           MakeNote(120, 62, 80, 100, 1), MakeNote(240, 64, 127, 100, 1),
                                           MakeMeta(340, MetaTempo, 120), MakeMeta(340, MetaEnd, 0)};
  const std::vector<qvtest::RuleCall> calls = qvtest::ReadRuleCalls(plugin.folder.path());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].records, shaped);
  ExpectSameEvents(out,
                   {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 64, 4), NoteOut(0, 1, 60, 120, 100, 4),
                    NoteOut(120, 1, 62, 80, 100, 4), NoteOut(240, 1, 64, 127, 100, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

K17Params ExpressionParams() {
  K17Params params = qvtest::OpenPhraseParams(1);
  FillCurve(params.expressionCurve, 0, 31, 150);
  FillCurve(params.expressionCurve, 32, 63, 120);
  FillCurve(params.expressionCurve, 64, 127, 50);
  return params;
}

// One note of 40 ticks on channel 3 with expression 100 at 0 and 80 at 20
// on channel 0; the filter puts pan 64 on the note's channel in front.
std::vector<mfx::MfxEvent> ExpressionSpan() {
  return {ControllerEvent(0, 0, 11, 100), NoteEvent(0, 3, 60, 100, 40, 5), ControllerEvent(20, 0, 11, 80)};
}

// The note's slot is the whole curve; steps of 10 read entries 0, 32, 64
// and 96. At 0 the record (100) becomes 127 (150 clamped); at 10, 100 + 20
// = 120 is added on the note's channel; at 20 the record (80) becomes 40;
// at 30, 40 again. The last unscaled value met (80) differs from 40: 80 is
// restored at the note's end.
std::vector<mfx::MfxEvent> ExpressionShaped(uint8_t velocity) {
  return {ControllerEvent(0, 3, 10, 64, 5),   ControllerEvent(0, 0, 11, 127, 5), NoteOut(0, 3, 60, velocity, 40, 5),
          ControllerEvent(10, 3, 11, 120, 5), ControllerEvent(20, 0, 11, 40, 5), ControllerEvent(40, 3, 11, 80, 5)};
}

TEST_F(ServerPhraseRules, K17RescalesTheExpressionControllerInTheNoteAndRestoresIt) {
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(17, BlockOf(ExpressionParams()), kSlotAmounts)}));
  ExpectSameEvents(Process(ExpressionSpan()), ExpressionShaped(100));
  EXPECT_EQ(errorCode->load(), 0);
}

// Velocity bound to the variable feature (slider 50), the style's
// randomness 0; the user's own velocity row (200, 30) would give strength
// 400 were it read.
K43Params BoundVelocityParams(const K17Params& phrase) {
  K43Params params;
  params.phrase = phrase;
  params.variableTarget = FeatureVelocity;
  params.variableRandom = 0;
  return params;
}

TEST_F(ServerPhraseRules, K43ShapesThePhraseThroughTheBoundFeatureAndLeavesPanAlone) {
  K43Params params = BoundVelocityParams(RisingVelocityParams());
  FillCurve(params.phrase.panCurve, 0, 127, 0);
  FeatureAmounts master = EveryPair(50, 0);
  master.pairs[FeatureVelocity] = {200, 30};
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(43, BlockOf(params), kSlotAmounts)}, master));

  std::vector<mfx::MfxEvent> span = RisingPhrase();
  span.insert(span.begin() + 1, ControllerEvent(100, 1, 10, 30, 4));
  const auto out = Process(span);

  // Strength trunc(200 * 50 / 100) = 100 from the slider: the velocities
  // of the K17 phrase. The pan at 100 comes after the first time, so the
  // filter puts pan 64 in front too; both stay.
  ExpectSameEvents(
      out, {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 64, 4), NoteOut(0, 1, 60, 120, 100, 4),
            ControllerEvent(100, 1, 10, 30, 4), NoteOut(120, 1, 62, 80, 100, 4), NoteOut(240, 1, 64, 127, 100, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerPhraseRules, K43WorksOnWhatK17Left) {
  K17Params loud = qvtest::OpenPhraseParams(1);
  FillCurve(loud.velocityCurve, 0, 127, 120);
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(17, BlockOf(ExpressionParams()), kSlotAmounts),
                                     Rule(43, BlockOf(BoundVelocityParams(loud)), kSlotAmounts)}));
  // K17's expression as above; then K43 lifts the note's velocity by 20.
  ExpectSameEvents(Process(ExpressionSpan()), ExpressionShaped(120));
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerPhraseRules, K26MergesARunIntoOneNoteWhoseWheelFollowsIt) {
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(26, BlockOf(qvtest::OpenRunParams(3)), kSlotAmounts)}));
  // Keys 60, 64, 62 within the wheel range of 4: one note at 62 over the
  // run's 180 ticks, velocity (100 + 70 + 40) / 3; the wheel at the onsets
  // is -256, 255 and 0 (bends of 32 a unit).
  const auto out = Process(
      {NoteEvent(0, 1, 60, 100, 60, 4), NoteEvent(60, 1, 64, 70, 60, 4), NoteEvent(120, 1, 62, 40, 60, 4)});
  ExpectSameEvents(out, {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 64, 4),
                         qvtest::WheelEvent(0, 1, -8192, 4), NoteOut(0, 1, 62, 70, 180, 4),
                         qvtest::WheelEvent(60, 1, 8160, 4), qvtest::WheelEvent(120, 1, 0, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

}  // namespace
}  // namespace qv
