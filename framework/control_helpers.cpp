/*
 * Wraps the messages of edits, combo boxes, up-downs and buttons in typed calls. The helpers keep
 * no state but the one-time set-up of the common controls, so a control's own content is the only
 * record. Combo queries turn CB_ERR into -1, zero or an empty string, and ReadInteger builds on
 * WindowText to parse what a user typed.
 */
#include "control_helpers.h"

#include <commctrl.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace fw {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  // One more than the length, for the terminating null that GetWindowTextA writes; the string is
  // then built from the count really copied.
  std::vector<char> text(size_t(length) + 1);
  const int got = GetWindowTextA(window, text.data(), length + 1);
  return std::string(text.data(), got > 0 ? size_t(got) : 0);
}

int ComboAdd(HWND combo, const std::string& text) {
  return int(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// CB_FINDSTRING begins with the item after start: 2 looks at item 3 first and comes to item 2
// last, while -1 begins at the top.
int ComboFindPrefix(HWND combo, const std::string& prefix, int start) {
  const LRESULT found = SendMessageA(combo, CB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(prefix.c_str()));
  return found == CB_ERR ? -1 : int(found);
}

void ComboSelect(HWND combo, int index) { SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0); }

int ComboSelection(HWND combo) {
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : int(index);
}

int ComboCount(HWND combo) {
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : int(count);
}

std::string ComboItemText(HWND combo, int index) {
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
  if (length == CB_ERR) return std::string();
  std::vector<char> text(size_t(length) + 1);
  const LRESULT got = SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  return got == CB_ERR ? std::string() : std::string(text.data(), size_t(got));
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int count = ComboCount(combo);
  for (int i = 0; i < count; ++i) items.push_back(ComboItemText(combo, i));
  return items;
}

void ComboReset(HWND combo) { SendMessageA(combo, CB_RESETCONTENT, 0, 0); }

void SelectAllText(HWND edit) { SendMessageA(edit, EM_SETSEL, 0, -1); }

void InitCommonControlsOnce() {
  // A function-local static runs its initialiser once, even when two threads arrive together;
  // later calls do nothing.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
}

HWND CreateUpDown(HWND parent, DWORD style, const RECT& rect, UINT id) {
  InitCommonControlsOnce();
  return CreateWindowExA(0, UPDOWN_CLASSA, "", style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
}

void SetUpDownBuddy(HWND upDown, HWND buddy) { SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0); }

void SetUpDownRange(HWND upDown, int lowest, int highest) { SendMessageA(upDown, UDM_SETRANGE32, lowest, highest); }

// The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND button, bool checked) {
  SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Writes value only on success, so a caller's earlier number survives text that is refused.
bool ReadInteger(HWND window, bool allowNegative, long& value) {
  const std::string text = WindowText(window);
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (negative && !allowNegative) return false;
  const char* digits = negative ? p + 1 : p;
  // strtol by itself would take a plus sign or blanks after the ones skipped above; asking for a
  // digit here refuses "+5", "- 5" and empty text.
  if (*digits < '0' || *digits > '9') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long read = std::strtol(p, &end, 10);
  if (errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // "12 " ends here at the null and passes; "12a" and "1 2" leave a character over and fail.
  if (*end) return false;
  value = read;
  return true;
}

void ShowInteger(HWND window, long value) { SetWindowTextA(window, FormatInteger(value).c_str()); }

std::string FormatInteger(long value) { return std::to_string(value); }

}  // namespace fw
