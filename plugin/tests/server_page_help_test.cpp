// The page's three Help buttons ("Help..." on the page, the host's Help and
// "Help" in the options dialog) with the plug-in's folder holding its help
// file, and without it. Wine's help viewer draws no HTML here (the prefix
// has no HTML engine), so these tests check the viewer's window and the file
// it was given, by the title that file carries, not what the window shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "page_window_fixture.h"
#include "property_frame.h"

namespace qv {
namespace {

constexpr char kHelpTitle[] = "Tessaro 2.0 Help";  // the title QVM20.hhp gives

struct HelpWindow {
  HWND handle;
  std::string title;
  bool visible;
};

BOOL CALLBACK CollectHelpWindow(HWND window, LPARAM found) {
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpA(cls, "HH Parent") == 0)
    reinterpret_cast<std::vector<HelpWindow>*>(found)->push_back({window, fw::WindowText(window), IsWindowVisible(window) != FALSE});
  return TRUE;
}

// The help viewer's windows of a thread: the viewer opens them on the
// thread that asks.
std::vector<HelpWindow> HelpWindows(DWORD thread) {
  std::vector<HelpWindow> found;
  EnumThreadWindows(thread, CollectHelpWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

class PageHelp : public PageWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PageWindow::SetUp());
    helpFile = plugin.folder.CopyIn(QV_HELP_FILE, "QVM20.chm");
    host = std::make_unique<qvtest::PropertyFrame>(page);
    ASSERT_EQ(host->activateResult(), S_OK);
    boxes.clear();
  }
  void TearDown() override {
    for (const HelpWindow& w : HelpWindows(GetCurrentThreadId())) SendMessageA(w.handle, WM_CLOSE, 0, 0);
    host.reset();
    PageWindow::TearDown();
  }


 public:
  // The presses of the three buttons, each returning the help windows it
  // left open on the page's thread.
  std::vector<HelpWindow> PressPageHelp() {
    SendMessageA(GetDlgItem(host->PageWindow(), IDC_HELP_BUTTON), BM_CLICK, 0, 0);
    return HelpWindows(GetCurrentThreadId());
  }
  std::vector<HelpWindow> PressHostHelp() {
    EXPECT_EQ(page->Help(L"C:\\elsewhere"), S_OK);
    return HelpWindows(GetCurrentThreadId());
  }
  // The options dialog's Help, pressed while the dialog is open; what it
  // opened is read before the dialog is cancelled, which takes the help
  // window it owns along.
  std::vector<HelpWindow> PressOptionsHelp() {
    std::vector<HelpWindow> seen;
    const DWORD pageThread = GetCurrentThreadId();
    {
      qvtest::DialogDriver driver([&](HWND dialog) {
        qvtest::ClickButton(dialog, IDC_OPT_HELP);
        seen = HelpWindows(pageThread);
        EXPECT_TRUE(IsWindow(dialog)) << "the options dialog stays open";
        qvtest::ClickButton(dialog, IDCANCEL);
      });
      SendMessageA(GetDlgItem(host->PageWindow(), IDC_OPTIONS), BM_CLICK, 0, 0);
      EXPECT_FALSE(driver.timedOut());
    }
    return seen;
  }

 protected:
  std::string helpFile;
  std::unique_ptr<qvtest::PropertyFrame> host;
};

struct Press {
  const char* button;
  std::vector<HelpWindow> (PageHelp::*press)();
};

const Press kPresses[] = {
    {"the page's Help...", &PageHelp::PressPageHelp},
    {"the host's Help", &PageHelp::PressHostHelp},
    {"the options' Help", &PageHelp::PressOptionsHelp},
};

TEST_F(PageHelp, EachHelpButtonOpensTheHelpFileOfThePluginsFolder) {
  for (const Press& p : kPresses) {
    const std::vector<HelpWindow> opened = (this->*p.press)();
    ASSERT_EQ(opened.size(), 1u) << p.button;
    EXPECT_EQ(opened[0].title, kHelpTitle) << p.button;
    EXPECT_TRUE(opened[0].visible) << p.button;
    SendMessageA(opened[0].handle, WM_CLOSE, 0, 0);  // as its close box
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PageHelp, WithoutTheHelpFileNoButtonShowsAnythingAndThePageWorksOn) {
  ASSERT_TRUE(DeleteFileA(helpFile.c_str()));
  for (const Press& p : kPresses) EXPECT_TRUE((this->*p.press)().empty()) << p.button;
  EXPECT_TRUE(boxes.boxes().empty());
  // The page still answers: a style pick reads the style.
  HWND styles = GetDlgItem(host->PageWindow(), IDC_STYLE);
  SendMessageA(styles, CB_SETCURSEL, WPARAM(SendMessageA(styles, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Samba"))), 0);
  SendMessageA(host->PageWindow(), WM_COMMAND, MAKEWPARAM(IDC_STYLE, CBN_SELCHANGE), LPARAM(styles));
  EXPECT_STREQ(StateOf(Saved()).styleName, "Samba");
}

}  // namespace
}  // namespace qv
