/*
 * Tests the ValueEditor, which lays an edit field and a spin over a value button and writes each
 * valid text straight into an int16_t field. Open hides the button and fills the editor; after
 * that, each text change reaches the parent as EN_CHANGE and is passed to Commit. Losing the focus
 * arrives as EN_KILLFOCUS and is passed to End, which shows the button again. EditorHost plays the
 * parent and counts the commits that stored something. FilterPress is called directly with made-up
 * press messages, as a message loop would do.
 */
#include "value_editor.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "control_helpers.h"
#include "editor_resources.h"
#include "window.h"

namespace qv {
namespace {

// The page's value editor, its spin and Velocity's depth button.
constexpr int kEditorId = IDC_VALUE_EDITOR, kSpinId = IDC_VALUE_SPIN, kButtonId = IDC_DEPTH_START + 2;

// A page-like parent: the editor, its spin and one value button; text
// changes commit and a lost focus ends the editor, as on the page.
class EditorHost : public fw::Window {
 public:
  EditorHost() {
    // The up-down class belongs to the common controls and must be registered before the spin can
    // be created.
    fw::InitCommonControlsOnce();
    Create(0, WS_POPUP | WS_VISIBLE, RECT{50, 50, 450, 250}, nullptr, 0);
    // Created hidden and with a token size; Open gives it its place and shows it. ES_NUMBER makes
    // the edit control refuse typed characters other than digits.
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_CENTER | ES_NUMBER, 0, 0, 10, 10, hwnd(),
                           reinterpret_cast<HMENU>(kEditorId), nullptr, nullptr);
    // UDS_SETBUDDYINT makes the spin write its position into the edit field, so an arrow step
    // raises EN_CHANGE and is stored the same way as typing.
    spin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0, 6,
                           10, hwnd(), reinterpret_cast<HMENU>(kSpinId), nullptr, nullptr);
    // Somewhere else for the focus to go, so that a test can take it away from the editor.
    other =
        CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 200, 100, 40, 20, hwnd(), nullptr, nullptr, nullptr);
    HWND handle = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 60, 40, 36, 18, hwnd(),
                                  reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
    button.Subclass(handle);
    button.pushMode = 1;
    // The editor is handed both controls, so they must have been created by now.
    editor.Attach(hwnd(), edit, spin);
  }
  // Characters are sent, not posted, so each one has gone through EN_CHANGE and Commit before the
  // next. No pumping is needed.
  void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) SendMessageA(edit, WM_CHAR, WPARAM(*k), 1);
  }
  RECT ChildRect(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // A RECT is passed as its two corner points, hence the count of 2.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  HWND edit, spin, other;
  CGradBtn button;
  ValueEditor editor;
  int stores = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == kEditorId) {
      // Commit returns false when it stores nothing, as with an editor that is closed or text out
      // of range, so only real stores are counted.
      if (HIWORD(wParam) == EN_CHANGE && editor.Commit()) ++stores;
      if (HIWORD(wParam) == EN_KILLFOCUS) editor.End();
      return 0;
    }
    // Claims the owner-drawn button as painted without drawing it; these tests look at its
    // visibility and caption, not its pixels.
    if (message == WM_DRAWITEM) return TRUE;
    return Window::WindowProc(message, wParam, lParam);
  }
};

TEST(ValueEditor, OpensOnTheButtonWidenedWithTheSpinTheRangeAndTheWholeTextSelected) {
  EditorHost host;
  int16_t amount = 150;
  host.button.SetValue(150);
  host.editor.Open(host.button, &amount, 0, 200, true);
  EXPECT_FALSE(IsWindowVisible(host.button.hwnd()));
  EXPECT_TRUE(IsWindowVisible(host.edit));
  EXPECT_TRUE(IsWindowVisible(host.spin));
  EXPECT_EQ(GetFocus(), host.edit);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(host.spin, UDM_GETBUDDY, 0, 0)), host.edit);
  // Both start at -1, so the checks prove that the spin filled them in.
  int low = -1, high = -1;
  SendMessageA(host.spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 200);
  EXPECT_EQ(fw::WindowText(host.edit), "150");
  // All three characters are selected, from 0 to 3, so the first key typed replaces the old value
  // instead of adding to it.
  DWORD start = 9, end = 9;
  SendMessageA(host.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
  // The button at 60,40 36 x 18: the editor and its spin share that place
  // widened by a scroll bar's width; the spin overlaps the editor's border
  // (2 pixels measured under Wine).
  const RECT e = host.ChildRect(host.edit), s = host.ChildRect(host.spin);
  // The button's right edge is 60 + 36 = 96, and a scroll bar's width is added to make room for
  // the spin.
  const int widenedRight = 60 + 36 + GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(e.left, 60);
  EXPECT_EQ(e.top, 40);
  EXPECT_EQ(e.bottom, 58);
  EXPECT_LE(s.left, e.right);
  EXPECT_GE(s.right, widenedRight - 2);
  EXPECT_LE(s.right, widenedRight);
  EXPECT_EQ(host.editor.editButtonId, uint32_t(kButtonId));
  // The opening value is kept apart from the field, which typing overwrites, so that Restore can
  // bring it back.
  EXPECT_EQ(host.editor.editOldValue, 150);
  EXPECT_EQ(host.stores, 0);  // filling the editor is no edit
}

TEST(ValueEditor, EveryValidKeystrokeIsStoredAndOutOfRangeTextIsNot) {
  struct Case {
    int16_t start;
    int high;
    const char* keys;
    int16_t stored;
    int stores;
  };
  // Depth 150: "1", "15", "150"; "2", "25" then 250 above 200; a random
  // editor: "3" (30 would fit, 31 not); a start value 80: "1", "12", then
  // 128 above 127.
  for (const Case& c : {Case{150, 200, "150", 150, 3}, Case{150, 200, "250", 25, 2}, Case{20, 30, "31", 3, 1},
                        Case{80, 127, "128", 12, 2}}) {
    // A new host for each case, so the count of stores starts at 0 and the first key replaces the
    // selected text.
    EditorHost host;
    int16_t field = c.start;
    host.editor.Open(host.button, &field, 0, c.high, true);
    host.Type(c.keys);
    EXPECT_EQ(field, c.stored) << c.keys;
    EXPECT_EQ(host.stores, c.stores) << c.keys;
    // SetValue is not called here, so the caption can only come from the editor, which updates the
    // button together with the field.
    EXPECT_EQ(host.button.caption, fw::FormatInteger(c.stored)) << c.keys;
  }
}

TEST(ValueEditor, EmptyTextKeepsTheLastValueAndRestoreBringsBackTheOpeningValue) {
  EditorHost host;
  int16_t field = 80;
  host.button.SetValue(80);
  host.editor.Open(host.button, &field, 0, 127, true);
  host.Type("9");
  EXPECT_EQ(field, 9);
  // Deleting the 9 empties the text. That must not count as 0, so the field keeps 9.
  SendMessageA(host.edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(fw::WindowText(host.edit), "");
  EXPECT_EQ(field, 9);
  host.editor.Restore();
  EXPECT_EQ(field, 80);
  EXPECT_EQ(host.button.caption, "80");
}

TEST(ValueEditor, LosingTheFocusClosesItAndShowsTheButton) {
  EditorHost host;
  int16_t field = 20;
  host.editor.Open(host.button, &field, 0, 30, true);
  EXPECT_TRUE(host.editor.IsOpen());
  // EN_KILLFOCUS is sent during this call, so the editor is already closed when it returns.
  SetFocus(host.other);
  EXPECT_FALSE(host.editor.IsOpen());
  EXPECT_FALSE(IsWindowVisible(host.edit));
  EXPECT_FALSE(IsWindowVisible(host.spin));
  EXPECT_TRUE(IsWindowVisible(host.button.hwnd()));
  // The hidden edit field still takes the character and raises EN_CHANGE, so it is Commit that
  // must refuse it.
  host.Type("5");  // closed: nothing stored
  EXPECT_EQ(field, 20);
  EXPECT_FALSE(host.editor.Commit());
}

// Builds a press as a message loop would receive it: lParam holds the client position and pt the
// same point on the screen.
MSG PressAt(HWND window, int x, int y) {
  MSG message = {};
  message.hwnd = window;
  message.message = WM_LBUTTONDOWN;
  message.wParam = MK_LBUTTON;
  message.pt = POINT{x, y};
  ClientToScreen(window, &message.pt);
  message.lParam = MAKELPARAM(x, y);
  return message;
}

TEST(ValueEditor, APressOnTheSpinStepsInTheEditorGoesOnAndElsewhereOnlyCloses) {
  EditorHost host;
  int16_t amount = 150;
  host.editor.Open(host.button, &amount, 0, 200, true);
  RECT spin;
  GetClientRect(host.spin, &spin);
  // True means that the press has been dealt with. Nothing else here delivers it to the spin, so
  // the step from 150 to 151 shows that the filter passed it on itself.
  EXPECT_TRUE(host.editor.FilterPress(PressAt(host.spin, spin.right / 2, 2), host.other));  // the up arrow
  // Ends the press, so that the spin does not go on repeating the step while the arrow counts as
  // held.
  SendMessageA(host.spin, WM_LBUTTONUP, 0, MAKELPARAM(spin.right / 2, 2));
  EXPECT_EQ(amount, 151);
  EXPECT_TRUE(host.editor.IsOpen());
  // False leaves the press to the caller, so the edit field can place its caret as usual.
  EXPECT_FALSE(host.editor.FilterPress(PressAt(host.edit, 2, 2), host.other));
  EXPECT_TRUE(host.editor.IsOpen());
  const MSG elsewhere = PressAt(host.other, 5, 5);
  // The press is used up by closing the editor: the focus moves to the window given as second
  // argument, and the button under the pointer is not clicked.
  EXPECT_TRUE(host.editor.FilterPress(elsewhere, host.other));
  EXPECT_EQ(GetFocus(), host.other);
  EXPECT_FALSE(host.editor.IsOpen());
  EXPECT_EQ(amount, 151);
  EXPECT_FALSE(host.editor.FilterPress(elsewhere, host.other));  // closed: presses go on
}

}  // namespace
}  // namespace qv
