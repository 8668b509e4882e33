// Processing on one thread while another picks styles, some of them
// unreadable, and connects and disconnects the filter.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "message_box_catcher.h"
#include "rule_filter.h"
#include "threaded_spans.h"

namespace qv {
namespace {

using ServerRulesThreads = RuleFilter;

TEST_F(ServerRulesThreads, StylePicksConnectsAndDisconnectsBesideProcessingGiveWholeSpans) {
  Install(QV_FAKE_RULE_DLL, 0);
  Install(QV_FAKE_RULE_APPENDER, 26);
  Install(QV_FAKE_RULE_FAIL, 5);
  PutStyle("Appending", StyleOf({Rule(0), Rule(26)}));
  PutStyle("Done", StyleOf({Rule(0)}));
  PutStyle("Failing", StyleOf({Rule(0), Rule(5)}));
  qvtest::PutStyleFile(plugin.folder.path(), kTestCategory, "Damaged",
                       qvtest::WithWrongTag(qvtest::BuildStyleFile(StyleOf({Rule(26)}))));
  const FeatureAmounts amounts = EveryPair(100, 0);
  const std::vector<std::vector<uint8_t>> states = {
      StateNaming("Appending", amounts), StateNaming("Done", amounts),    StateNaming("Missing", amounts),
      StateNaming("Appending", amounts), StateNaming("Failing", amounts), StateNaming("Damaged", amounts)};
  ASSERT_NO_FATAL_FAILURE(Start(states[0]));

  // Bounded by time as well as by work: at least this many calls and
  // picks, for at most a few seconds.
  constexpr int kCalls = 1000, kPicks = 120;
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  std::atomic<bool> processingDone{false};
  std::atomic<int> picks{0}, unreadable{0};
  std::thread host([&] {
    qvtest::MessageBoxCatcher catcher;  // the reader says why a style cannot be read
    for (size_t turn = 0; !processingDone; ++turn) {
      if (turn % 7 == 6) {
        filter->Disconnect();
        context.AddRef();  // each Connect takes one reference over
        filter->Connect(AsContext(context));
      }
      LoadState(filter, states[turn % states.size()]);
      ++picks;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    unreadable = int(catcher.boxes().size());
  });
  SpanOutcomes outputs;
  std::thread player([&] {
    for (int calls = 0; (calls < kCalls || picks < kPicks) && std::chrono::steady_clock::now() < budget; ++calls) {
      outputs.Process(filter);
    }
    processingDone = true;
  });

  // A deadlock fails the run at once rather than at the test's time limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!processingDone) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "processing beside style picks did not finish\n");
      std::_Exit(3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  player.join();
  host.join();

  std::printf("%d appended, %d plain, %d passed through, %d wrong over %d picks (%d unreadable)\n",
              outputs.appended.load(), outputs.plain.load(), outputs.fellBack.load(), outputs.wrong.load(),
              picks.load(), unreadable.load());
  EXPECT_EQ(outputs.wrong.load(), 0);
  EXPECT_GT(outputs.appended.load(), 0);
  EXPECT_GT(outputs.plain.load(), 0);
  EXPECT_GT(outputs.fellBack.load(), 0);
  EXPECT_GT(unreadable.load(), 0);
}

}  // namespace
}  // namespace qv
