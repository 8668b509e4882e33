#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "processing_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;
using qvtest::SysexEvent;
using qvtest::TestEventQueue;

std::vector<mfx::MfxEvent> Span() {
  return {NoteEvent(0, 1, 60, 90, 100, 3), SysexEvent(5, 9), ControllerEvent(10, 1, 7, 80)};
}

// The span processed with the default start values and no rule.
std::vector<mfx::MfxEvent> ProcessedSpan() {
  return {SysexEvent(5, 9), ControllerEvent(0, 1, 11, 100, 3), ControllerEvent(0, 1, 10, 64, 3),
          NoteOut(0, 1, 60, 90, 100, 3), ControllerEvent(10, 1, 7, 80, 3)};
}

bool SameEvents(const std::vector<mfx::MfxEvent>& a, const std::vector<mfx::MfxEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!qvtest::SameEvent(a[i], b[i])) return false;
  return true;
}

// Pauses the call that reads one of its events until the test lets it go on.
class PausingQueue : public TestEventQueue {
 public:
  PausingQueue()
      : reached_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), resume_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~PausingQueue() {
    CloseHandle(reached_);
    CloseHandle(resume_);
  }
  HRESULT STDMETHODCALLTYPE GetAt(int32_t index, mfx::MfxEvent* out) override {
    if (index == pauseAt && !paused_.exchange(true)) {
      SetEvent(reached_);
      WaitForSingleObject(resume_, 10000);
    }
    return TestEventQueue::GetAt(index, out);
  }
  bool WaitUntilPaused() { return WaitForSingleObject(reached_, 10000) == WAIT_OBJECT_0; }
  void Resume() { SetEvent(resume_); }

  int32_t pauseAt = -1;

 private:
  HANDLE reached_, resume_;
  std::atomic<bool> paused_{false};
};

TEST(ServerEventsThreads, AnotherFiltersFailureDoesNotTurnACallIntoAPassThrough) {
  qvtest::PinnedOptions options;
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* processing = NewFilter(plugin);
  mfx::IMfxEventFilter* failing = NewFilter(plugin);
  ASSERT_TRUE(processing && failing);
  ASSERT_EQ(LoadState(processing, FreshStateBytes()), S_OK);
  ASSERT_EQ(LoadState(failing, FreshStateBytes()), S_OK);
  std::atomic<int32_t>* errorCode = ModuleErrorCode(plugin);
  ASSERT_NE(errorCode, nullptr);

  PausingQueue in;
  in.events = Span();
  in.pauseAt = 2;
  TestEventQueue out;
  std::thread call([&] { processing->OnEvents(0, 0, &in, &out); });
  ASSERT_TRUE(in.WaitUntilPaused());
  // While the first call builds its list, the other filter's call fails.
  TestEventQueue failingIn, failingOut;
  failingIn.events = Span();
  failingIn.failGetAtCall = 1;
  EXPECT_EQ(failing->OnEvents(0, 0, &failingIn, &failingOut), S_OK);
  EXPECT_EQ(errorCode->load(), 19);
  in.Resume();
  call.join();

  EXPECT_TRUE(SameEvents(out.events, ProcessedSpan()));
  EXPECT_EQ(errorCode->load(), 19);  // the other filter's failure stays recorded
  EXPECT_TRUE(SameEvents(failingOut.events, Span()));
  processing->Release();
  failing->Release();
}

// Processing on one thread while another connects, loads and disconnects:
// Disconnect frees the list and bypasses the filter, a Connect resets it.
// Every call must give either the processed span or the whole input.
TEST(ServerEventsThreads, ProcessingBesideConnectAndDisconnectGivesWholeSpans) {
  qvtest::PinnedOptions options;
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  qvtest::TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  ASSERT_EQ(LoadState(filter, FreshStateBytes()), S_OK);
  const std::vector<uint8_t> state = FreshStateBytes();

  // Both run until the host has gone through its cycles and the player has
  // made its calls; each is bounded on its own.
  constexpr int kCycles = 100, kCalls = 2000, kMostCalls = 2000000;
  std::atomic<bool> processingDone{false};
  std::atomic<int> processed{0}, passed{0}, wrong{0}, cycles{0};
  std::thread host([&] {
    while (!processingDone && cycles < 20 * kCycles) {
      filter->Disconnect();
      context.AddRef();  // each Connect takes one reference over
      filter->Connect(AsContext(context));
      LoadState(filter, state);  // clears the bypass
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++cycles;
    }
  });
  std::thread player([&] {
    for (int calls = 0; calls < kMostCalls && (calls < kCalls || cycles < kCycles); ++calls) {
      TestEventQueue in, out;
      in.events = Span();
      filter->OnEvents(0, 0, &in, &out);
      if (SameEvents(out.events, ProcessedSpan()))
        ++processed;
      else if (SameEvents(out.events, in.events))
        ++passed;
      else
        ++wrong;
    }
    processingDone = true;
  });

  // A deadlock fails the run at once rather than at the test's time limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (!processingDone) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "processing beside Connect and Disconnect did not finish\n");
      std::_Exit(3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  player.join();
  host.join();

  std::printf("%d calls processed, %d passed through, over %d connections\n", processed.load(), passed.load(),
              cycles.load());
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GE(processed + passed, kCalls);
  EXPECT_GT(processed.load(), 0);
  EXPECT_GE(cycles.load(), kCycles);
  filter->Disconnect();
  filter->Release();
}

}  // namespace
}  // namespace qv
