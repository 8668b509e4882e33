/*
 * Reads and fills controls through the wide-character calls, so text need not fit the ANSI code
 * page.
 */
#include "unicode_controls.h"

namespace fw {

std::wstring WindowTextWide(HWND window) {
  // The extra character leaves room for the terminator: "abc" needs 4, then is trimmed to the 3
  // copied.
  std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window, &text[0], int(text.size()))));
  return text;
}

void ListBoxAdd(HWND listBox, const std::wstring& line) {
  SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void ListBoxReset(HWND listBox) { SendMessageW(listBox, LB_RESETCONTENT, 0, 0); }

}  // namespace fw
