// The real sine-zone modules K2.DLL and K0.DLL, run by the real filter from
// a written style. Their strengths do not enter the result, so the clock's
// seed cannot show; every pair is slot 200 and master 50 with no
// randomness, and the master amount 50 halves each percent's deviation.
#include <gtest/gtest.h>

#include <vector>

#include "k0_rule.h"
#include "k2_rule.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;

class ServerZoneRules : public RuleFilter {
 protected:
  void SetUp() override {
    Install(QV_K2_MODULE, 2);
    Install(QV_K0_MODULE, 0);
  }
  void StartWith(const std::vector<qvtest::StyleRuleRecord>& rules) {
    PutStyle("Zones", StyleOf(rules));
    Start(StateNaming("Zones", EveryPair(50, 0)));
  }
};

const FeatureAmounts kSlotAmounts = EveryPair(200, 0);

TEST_F(ServerZoneRules, K2FadesTheVelocityInOverAPhrase) {
  // Runs of 3 to 4 notes; a fade-in over the first half from 50 %, which
  // the master amount makes 75 %.
  const K2Params params{0,   5, 3,   4,   1, 12, 0, 64, 50, 100, 50, 0, 50, 0,
                        100, 100, 0, 0, 100, 100, 0, 0, 0,  0,   0,  0, 0,  0};
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(2, BlockOf(params), kSlotAmounts)}));
  const auto out = Process({NoteEvent(0, 1, 60, 100, 120, 4), NoteEvent(120, 1, 62, 100, 120, 4),
                            NoteEvent(240, 1, 64, 100, 120, 4), NoteEvent(360, 1, 65, 100, 120, 4)});
  // a = 240: 100 * (1 - (1 - sin(t pi / 480)) / 4) at 0 and 120.
  ExpectSameEvents(out, {ControllerEvent(0, 1, 11, 100, 4), ControllerEvent(0, 1, 10, 64, 4),
                         NoteOut(0, 1, 60, 75, 120, 4), NoteOut(120, 1, 62, 92, 120, 4),
                         NoteOut(240, 1, 64, 100, 120, 4), NoteOut(360, 1, 65, 100, 120, 4)});
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerZoneRules, K0FadesTheVelocityInOverTheIntro) {
  // An intro of one sixteenth (30 ticks) from 50 % velocity: 75 % after the
  // master amount, trunc(-25 + 100).
  const K0Params params{0, 5, 1, 100, 50, 100, 0, 100, 100, 100};
  ASSERT_NO_FATAL_FAILURE(StartWith({Rule(0, BlockOf(params), kSlotAmounts)}));
  const auto out = Process({NoteEvent(0, 2, 60, 100, 60, 1), NoteEvent(15, 2, 62, 100, 60, 1),
                            NoteEvent(30, 2, 64, 100, 60, 1)});
  // 100 * (1 - (1 - sin(t pi / 60)) / 4) at 0, 15 and 30.
  ExpectSameEvents(out, {ControllerEvent(0, 2, 11, 100, 1), ControllerEvent(0, 2, 10, 64, 1),
                         NoteOut(0, 2, 60, 75, 60, 1), NoteOut(15, 2, 62, 92, 60, 1), NoteOut(30, 2, 64, 100, 60, 1)});
  EXPECT_EQ(errorCode->load(), 0);
}

}  // namespace
}  // namespace qv
