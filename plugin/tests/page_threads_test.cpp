// The page worked on its thread while another thread runs processing calls:
// style picks (rules that append, that pass the list on, a style that cannot
// be read), typing into the editor, column buttons, keys on the knob and
// the thumb; none of them changes the start values.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "open_page.h"
#include "threaded_spans.h"

namespace qv {
namespace {

using PageThreads = OpenPage;

TEST_F(PageThreads, PicksAndEditsBesideProcessingGiveOnlyWholeSpans) {
  // The start values of a fresh filter, so that every pick keeps them.
  PageSettings settings;
  settings.start = StartValues({1, 1, 1, 1, 1, 1}, 120, 100, 100, 64);
  const std::string folder = plugin.folder.path();
  qvtest::PutStyleFile(folder, "Threads", "Appending", qvtest::BuildStyleFile(PageStyle(settings.start, "A.", 26)));
  qvtest::PutStyleFile(folder, "Threads", "Passing", qvtest::BuildStyleFile(PageStyle(settings.start, "P.", 0)));
  qvtest::PutStyleFile(folder, "Threads", "Unreadable",
                       qvtest::WithWrongTag(qvtest::BuildStyleFile(PageStyle(settings.start, "U.", 26))));
  ASSERT_NO_FATAL_FAILURE(Open("Threads", "Appending", settings));
  qvtest::MessageBoxCatcher catcher;  // the reader says why a style cannot be read

  // Bounded by work and by time: at least this many calls and page turns
  // (each style picked once), for at most a few seconds.
  constexpr int kCalls = 300, kTurns = 15;
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  std::atomic<bool> processingDone{false};
  std::atomic<int> turns{0};
  SpanOutcomes outputs;
  std::thread player([&] {
    for (int calls = 0; (calls < kCalls || turns < kTurns) && std::chrono::steady_clock::now() < budget; ++calls) {
      outputs.Process(filter);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    processingDone = true;
  });

  // A deadlock ends the run at once rather than at the test's time limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const char* const styles[] = {"Passing", "Unreadable", "Appending"};
  for (int turn = 0; !processingDone; turn = ++turns) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "page work beside processing did not finish\n");
      std::_Exit(3);
    }
    switch (turn % 5) {
      case 0:
        Pick(IDC_STYLE, styles[(turn / 5) % 3]);
        break;
      case 1:
        Click(DepthButton(FeatureVelocity));
        Type("15");
        Key(VK_RETURN, Editor());
        break;
      case 2:
        Click(turn % 2 ? IDC_RANDOM_COLUMN : IDC_DEPTH_COLUMN);
        break;
      case 3:
        SetFocus(Knob(IDC_REGULATOR0));
        Key(VK_RIGHT);
        Key(VK_UP);
        break;
      case 4:
        SetFocus(Knob(IDC_SLIDER));
        Key(VK_LEFT);
        break;
    }
  }
  player.join();

  std::printf("%d appended, %d plain, %d passed through, %d wrong beside %zu unreadable picks\n",
              outputs.appended.load(), outputs.plain.load(), outputs.fellBack.load(), outputs.wrong.load(),
              catcher.boxes().size());
  EXPECT_EQ(outputs.wrong.load(), 0);
  EXPECT_GT(outputs.appended.load(), 0);
  EXPECT_GT(outputs.plain.load(), 0);
  EXPECT_FALSE(catcher.boxes().empty());
}

}  // namespace
}  // namespace qv
