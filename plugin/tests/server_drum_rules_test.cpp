// The real drum analyser K30.DLL run by the real filter from a written
// style: its markers are notes like any other and reach the host.
#include <gtest/gtest.h>

#include <vector>

#include "k30_params_builder.h"
#include "k30_rule.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;

class ServerDrumRules : public RuleFilter {
 protected:
  void SetUp() override { Install(QV_K30_MODULE, 30); }
};

TEST_F(ServerDrumRules, K30sMarkersReachTheHost) {
  K30Params params = qvtest::QuietK30Params();
  params.polyphonyEnable = 1;
  params.densityEnable = 1;
  params.grooveGroup = 1;
  PutStyle("Drums", StyleOf({Rule(30, BlockOf(params))}));
  ASSERT_NO_FATAL_FAILURE(Start(StateNaming("Drums", EveryPair(100, 0))));

  const auto out = Process({NoteEvent(0, 9, 36, 100, 60), NoteEvent(0, 9, 38, 100, 60)});

  // Two notes sound in the first eighth (key 1 at 0) and start there (key
  // 1 at 30); the end, where they end, opens a second eighth in which they
  // count as held (key 14 at 90). Beside them the start values.
  ExpectSameEvents(out, {ControllerEvent(0, 9, 11, 100), ControllerEvent(0, 9, 10, 64), NoteOut(0, 9, 36, 100, 60, 0),
                         NoteOut(0, 9, 38, 100, 60, 0), NoteOut(0, 0, 1, 1, 7, 0), NoteOut(30, 0, 1, 1, 7, 0),
                         NoteOut(90, 0, 14, 1, 7, 0)});
  EXPECT_EQ(errorCode->load(), 0);
}

}  // namespace
}  // namespace qv
