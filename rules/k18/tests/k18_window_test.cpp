// The "Tool: Analyzer" dialog of the real K18.DLL under Xvfb, worked by a
// dialog driver while the rule's call waits in the dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "event_record_printing.h"
#include "rule_module_harness.h"
#include "screen_capture.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

// The buffer starts zeroed, so a control that is missing or empty gives an empty string.
std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Loads the built module and gives the dialog a real parent window. A failed assertion in SetUp
// skips the test body but not TearDown, which therefore checks the owner before destroying it.
class K18Window : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(module.convert, nullptr);
    owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 900, 700, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    if (owner) DestroyWindow(owner);
  }
  // Returns only once the dialog has closed, so a driver must be set up before this is called.
  int32_t Call(GlobalEventList& list) {
    return module.convert(owner, params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0, 120,
                          11);
  }

  qvtest::LoadedRuleModule module{K18_MODULE_PATH};
  HWND owner = nullptr;
  uint8_t params[8] = {};
  FeatureAmounts amounts{};
};

// The frame's height less 2, in pixels per percent, as the bars are drawn.
struct Scale {
  double perPercent;
  int viewHeight;
  int binWidth;
};

// Works out the view's scale again from the frame control on screen, as its size in pixels depends
// on the dialog's font. A frame 400 wide and 202 high with 128 bins gives 2 pixels a percent, 200
// rows and bins 3 wide.
Scale ScaleOf(HWND dialog, int bins) {
  RECT frame;
  GetWindowRect(GetDlgItem(dialog, 1023), &frame);
  const double perPercent = (frame.bottom - frame.top - 2) / 100.0;
  return {perPercent, int(std::trunc(perPercent * 100)), (frame.right - frame.left) / bins};
}

TEST_F(K18Window, ShowsTheChosenHistogramAndReadsItOut) {
  // Keys 60 and 62 half each; one tempo record of 120 at 0.
  const std::vector<EventRecord> part = {MakeMeta(0, MetaTempo, 120), MakeNote(0, 60, 100, 10, 0),
                                         MakeNote(0, 62, 100, 10, 0)};
  GlobalEventList list(part, 1000);
  const std::vector<EventRecord> before = list.Records();
  // Set only at the end of the driver's function. A failed ASSERT in there returns early, and this
  // flag then shows that the remaining steps were not run.
  std::atomic<bool> checked{false};
  qvtest::DialogDriver driver([&](HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tool: Analyzer");
    // The dialog opens on the notes histogram, counted by record and not by time.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1005), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1018), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1019), BST_UNCHECKED);
    EXPECT_EQ(Text(dialog, 1002), "Position");
    const HWND child = FindWindowExA(dialog, nullptr, "QV12DRAW", nullptr);
    ASSERT_NE(child, nullptr);

    // Bin 60 holds 50 %: a bar of trunc(50 * scale) pixels up from the
    // bottom, white above it.
    Sleep(300);
    const Scale s = ScaleOf(dialog, 128);
    const int x = 60 * s.binWidth;
    const int h = int(std::trunc(5000 * s.perPercent / 100.0));
    EXPECT_EQ(qvtest::ClientPixel(child, x, s.viewHeight - 1), RGB(0, 0, 255));
    // Rows count down from the top, so a bar of h pixels has its highest row at viewHeight - h,
    // and the row above must be white.
    EXPECT_EQ(qvtest::ClientPixel(child, x, s.viewHeight - h), RGB(0, 0, 255));
    EXPECT_EQ(qvtest::ClientPixel(child, x, s.viewHeight - h - 1), RGB(255, 255, 255));
    // The first column of bin 61, which is empty: the bar must not run into it.
    EXPECT_EQ(qvtest::ClientPixel(child, x + s.binWidth, s.viewHeight - 1), RGB(255, 255, 255));
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "k18_analyzer_notes"));

    // Tempo by time: 120 BPM held all along.
    qvtest::ClickButton(dialog, 1009);
    qvtest::ClickButton(dialog, 1019);
    // Aims at the middle of bin 60, which stands for 120 BPM.
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(60 * s.binWidth + s.binWidth / 2, 5));
    EXPECT_EQ(Text(dialog, 1000), "120");
    EXPECT_EQ(Text(dialog, 1001), "100.00%");
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "k18_analyzer_tempo_by_time"));
    // A move over the dialog itself, outside the drawing child, must clear both read-outs.
    SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Text(dialog, 1000), "");
    EXPECT_EQ(Text(dialog, 1001), "");

    qvtest::ClickButton(dialog, 1006);
    EXPECT_EQ(Text(dialog, 1002), "Pos (x/64)");
    checked = true;
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list), 1);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(driver.timedOut());
  EXPECT_EQ(list.Records(), before);
  EXPECT_EQ(list.LockCount(), 0u);
  WNDCLASSA cls;
  // The window class must be gone once the call has returned, while the module is still loaded.
  EXPECT_EQ(GetClassInfoA(GetModuleHandleA("K18.DLL"), "QV12DRAW", &cls), 0);
}

// Cancelling and closing count as success like OK, and must also leave the list unlocked.
TEST_F(K18Window, EscapeAndTheSystemCloseEndItToo) {
  for (const UINT close : {UINT(WM_COMMAND), UINT(WM_SYSCOMMAND)}) {
    GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 100);
    qvtest::DialogDriver driver([close](HWND dialog) {
      if (close == WM_COMMAND)
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      else
        SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(Call(list), 1);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(list.LockCount(), 0u);
  }
}

}  // namespace
}  // namespace qv
