// The real per-note modules run by the real filter from a written style.
// The modules seed their generator from the clock, so every pair is slot
// 200 and master 50 with no randomness: the strength trunc((200 + x) * 50 /
// 100) is 100 whether x is 0 or 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "k29_rule.h"
#include "per_note_params_builder.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;

const FeatureAmounts kSlotAmounts = EveryPair(200, 0);

class ServerPerNoteRules : public RuleFilter {
 protected:
  void SetUp() override { Install(QV_K29_MODULE, 29); }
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
  std::fill(std::begin(settings.curves.expression), std::end(settings.curves.expression), int16_t(120));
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

}  // namespace
}  // namespace qv
