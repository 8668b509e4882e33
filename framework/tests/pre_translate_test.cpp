/*
 * Posts key messages to controls on a child page and watches two places: the page's
 * PreTranslateMessage and the control's own window procedure, counted by a subclass. A key the
 * page consumes must show up in the first and not in the second. The keys have to be posted and
 * pumped, since a sent message goes straight to the window procedure and is never retrieved from
 * the queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialog.h"
#include "framework_dialogs.h"
#include "screen_capture.h"
#include "test_host_window.h"

namespace fw {
namespace {

// Records each key press it is offered but consumes only Enter; key releases are passed on
// unrecorded.
class EnterEatingPage : public Dialog {
 public:
  EnterEatingPage() : Dialog(GetModuleHandleA(nullptr), IDD_TEST_PAGE) {}
  std::vector<WPARAM> keysSeen;
  int enterEaten = 0;

  bool PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return false;
    keysSeen.push_back(msg->wParam);
    if (msg->wParam != VK_RETURN) return false;
    ++enterEaten;
    return true;
  }
};

// Counts the Enter keys that reach a control and the times it took the focus.
class KeyCountingControl : public Window {
 public:
  int enters = 0;
  int focusTaken = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) ++enters;
    if (message == WM_SETFOCUS) ++focusTaken;
    return Window::WindowProc(message, wParam, lParam);
  }
};

// The low 1 is the repeat count; the two top bits in the second call mark a key that was down and
// is being released.
void PostKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
  // Pumping here lets both messages be handled before the caller checks its counts.
  qvtest::PumpMessages(100);
}

TEST(PreTranslate, EnterToAnEditOfAChildPageIsEatenWhileTabStillMovesTheFocus) {
  TestHostWindow host;
  EnterEatingPage page;
  ASSERT_TRUE(page.CreateChild(host.hwnd()));
  page.EnablePreTranslate();
  HWND edit = page.Item(IDC_TEST_EDIT);
  KeyCountingControl counter;
  // The counter is declared after the page, so it is destroyed first and takes the edit with it
  // while the page still exists.
  counter.Subclass(edit);
  SetFocus(edit);
  ASSERT_EQ(GetFocus(), edit);

  PostKey(edit, VK_RETURN);
  EXPECT_EQ(page.enterEaten, 1);
  EXPECT_EQ(counter.enters, 0);

  // Other test programs' windows share the desktop and may take the focus
  // away meanwhile: what counts is where the dialog moved it.
  KeyCountingControl next;
  next.Subclass(page.Item(IDC_TEST_BUTTON));
  SetFocus(edit);
  PostKey(edit, VK_TAB);
  EXPECT_EQ(next.focusTaken, 1);
  // Tab was seen as well but not consumed, which is why it could still move the focus.
  EXPECT_EQ(page.keysSeen, (std::vector<WPARAM>{VK_RETURN, VK_TAB}));
}

TEST(PreTranslate, TheHookGoesWithTheLastPageAndMessagesFlowPlainlyAgain) {
  TestHostWindow host;
  {
    EnterEatingPage page;
    ASSERT_TRUE(page.CreateChild(host.hwnd()));
    page.EnablePreTranslate();
    // This was the only page that had asked for pre-translation, so none is left when the next
    // page is made.
    page.Destroy();
  }
  EnterEatingPage plain;  // never asks
  ASSERT_TRUE(plain.CreateChild(host.hwnd()));
  HWND edit = plain.Item(IDC_TEST_EDIT);
  KeyCountingControl counter;
  counter.Subclass(edit);
  SetFocus(edit);
  PostKey(edit, VK_RETURN);
  EXPECT_EQ(plain.enterEaten, 0);
  EXPECT_TRUE(plain.keysSeen.empty());
  // The same Enter that was eaten in the test above now reaches the control.
  EXPECT_EQ(counter.enters, 1);
}

TEST(PreTranslate, AChildPageIgnoresOkAndCancel) {
  TestHostWindow host;
  EnterEatingPage page;
  ASSERT_TRUE(page.CreateChild(host.hwnd()));
  // Sent rather than posted, so each command is fully handled before the window is checked.
  SendMessageA(page.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  SendMessageA(page.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(IsWindow(page.hwnd()));
  EXPECT_FALSE(page.modal());
}

}  // namespace
}  // namespace fw
