/*
 * Tries the control wrappers on real Win32 controls, created as hidden pop-ups so that no dialog
 * or message loop is needed. What one helper writes is read back at once, either by its
 * counterpart or by a raw message to the control. The last test instead asks for a help file in a
 * folder that does not exist.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "control_helpers.h"
#include "html_help.h"

namespace fw {
namespace {

// Owns its window for the test's scope. The constructor does not check the result, so hwnd is null
// when creation failed.
struct PopupControl {
  explicit PopupControl(const char* cls, DWORD style = 0)
      : hwnd(CreateWindowExA(0, cls, "", WS_POPUP | style, 0, 0, 120, 120, nullptr, nullptr, nullptr, nullptr)) {}
  ~PopupControl() { DestroyWindow(hwnd); }
  HWND hwnd;
};

TEST(ControlHelpers, ComboAddFindSelectReadAndReset) {
  PopupControl combo("COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT);
  ASSERT_NE(combo.hwnd, nullptr);
  // CBS_SORT orders the items by text, not by insertion: Ballad is 0, Jazz 1 and Latin 2, which
  // the indexes below rely on.
  for (const char* name : {"Latin", "Jazz", "Ballad"}) ComboAdd(combo.hwnd, name);
  EXPECT_EQ(ComboCount(combo.hwnd), 3);
  EXPECT_EQ(ComboItemText(combo.hwnd, 0), "Ballad");
  // The search takes a prefix and ignores case, so "lat" finds Latin at index 2.
  EXPECT_EQ(ComboFindPrefix(combo.hwnd, "lat"), 2);
  EXPECT_EQ(ComboFindPrefix(combo.hwnd, "JAZZ"), 1);
  EXPECT_EQ(ComboFindPrefix(combo.hwnd, "Rock"), -1);
  EXPECT_EQ(ComboSelection(combo.hwnd), -1);
  ComboSelect(combo.hwnd, 1);
  EXPECT_EQ(ComboSelection(combo.hwnd), 1);
  // Index 7 lies past the three items and must give empty text.
  EXPECT_EQ(ComboItemText(combo.hwnd, 7), "");
  ComboReset(combo.hwnd);
  EXPECT_EQ(ComboCount(combo.hwnd), 0);
}

TEST(ControlHelpers, IntegersAreReadStrictlyAndFormattedPlainly) {
  PopupControl edit("EDIT");
  struct Case {
    const char* text;
    bool allowNegative;
    bool ok;
    long value;
  };
  // Blanks around a number are accepted; trailing letters, empty text, a forbidden sign and a
  // number too large for long are refused.
  for (const Case& c : {Case{"127", false, true, 127}, Case{" 64 ", false, true, 64}, Case{"-1", false, false, 0},
                        Case{"-1", true, true, -1}, Case{"12ab", false, false, 0}, Case{"", false, false, 0},
                        Case{"ab", true, false, 0}, Case{"99999999999999999999", false, false, 0}}) {
    SetWindowTextA(edit.hwnd, c.text);
    // Reset for each row, since a refused read is expected to leave 0 here.
    long value = 0;
    EXPECT_EQ(ReadInteger(edit.hwnd, c.allowNegative, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  ShowInteger(edit.hwnd, 12345);
  EXPECT_EQ(WindowText(edit.hwnd), "12345");
  EXPECT_EQ(FormatInteger(-5), "-5");
}

TEST(ControlHelpers, AnUpDownTakesItsBuddyAndRange) {
  PopupControl parent("STATIC");
  // A child of the same parent as the up-down, so both are destroyed with it.
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 40, 12, parent.hwnd, nullptr, nullptr, nullptr);
  HWND upDown = CreateUpDown(parent.hwnd, WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                             RECT{0, 0, 6, 10}, 1044);
  ASSERT_NE(upDown, nullptr);
  EXPECT_EQ(GetDlgCtrlID(upDown), 1044);
  // UDS_SETBUDDYINT only makes the control write its position into a buddy; it chooses none, so
  // the buddy is set explicitly.
  SetUpDownBuddy(upDown, edit);
  SetUpDownRange(upDown, 2, 64);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), edit);
  int lowest = 0, highest = 0;
  // This message returns both limits through the pointers, as full 32-bit values.
  SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest), reinterpret_cast<LPARAM>(&highest));
  EXPECT_EQ(lowest, 2);
  EXPECT_EQ(highest, 64);
}

TEST(ControlHelpers, CheckState) {
  PopupControl box("BUTTON", BS_AUTOCHECKBOX);
  EXPECT_FALSE(IsChecked(box.hwnd));
  SetChecked(box.hwnd, true);
  EXPECT_TRUE(IsChecked(box.hwnd));
  SetChecked(box.hwnd, false);
  EXPECT_FALSE(IsChecked(box.hwnd));
}

TEST(ControlHelpers, HelpForAMissingFileOpensNoViewer) {
  EXPECT_FALSE(ShowHtmlHelp(nullptr, "C:\\no such folder\\QVM20.chm"));
}

}  // namespace
}  // namespace fw
