/*
 * Lends one edit control and one spin to whichever value button is being edited. Attach comes
 * first; Open then aims editTarget at a field, Commit writes accepted text through it, Restore
 * puts the old value back and End clears it. A null editTarget means closed, and Commit, Restore
 * and FilterPress then do nothing.
 */
#include "value_editor.h"

#include <commctrl.h>

#include "control_helpers.h"
#include "row_value_text.h"

namespace qv {

void ValueEditor::Attach(HWND page, HWND edit, HWND spin) {
  page_ = page;
  edit_ = edit;
  spin_ = spin;
}

void ValueEditor::Open(CGradBtn& button, int16_t* field, int low, int high, bool selectAll) {
  ShowWindow(button.hwnd(), SW_HIDE);
  RECT r;
  GetWindowRect(button.hwnd(), &r);
  // The button's rectangle is in screen coordinates, while the edit control is placed in the
  // page's.
  MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&r), 2);
  // The spin takes its width off the editor's right side.
  SetWindowPos(edit_, nullptr, r.left, r.top, r.right - r.left + GetSystemMetrics(SM_CXVSCROLL), r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The buddy is set again at each opening, after the move, so the spin attaches itself at the new
  // place.
  SendMessageA(spin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
  SendMessageA(spin_, UDM_SETRANGE32, WPARAM(low), LPARAM(high));
  SetWindowTextA(edit_, fw::FormatInteger(*field).c_str());
  ShowWindow(edit_, SW_SHOW);
  ShowWindow(spin_, SW_SHOW);
  SetFocus(edit_);
  if (selectAll) {
    SendMessageA(edit_, EM_SETSEL, 0, -1);
    SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
  }
  // Set after the text, so that filling the editor stores nothing.
  button_ = &button;
  editTarget = field;
  editButtonId = uint32_t(GetDlgCtrlID(button.hwnd()));
  editOldValue = *field;
}

int ValueEditor::RangeTop() const {
  int high = 0;
  SendMessageA(spin_, UDM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&high));
  return high;
}

// With a range of 0 to 200, typing 250 returns false, and field and button keep the last number
// accepted.
bool ValueEditor::Commit() {
  if (!editTarget) return false;
  int low = 0, high = 0, value = 0;
  SendMessageA(spin_, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  if (!EditorValueInRange(fw::WindowText(edit_), low, high, &value)) return false;
  *editTarget = int16_t(value);
  button_->SetValue(value);
  return true;
}

namespace {

bool Inside(HWND window, POINT screen) {
  RECT r;
  GetWindowRect(window, &r);
  return PtInRect(&r, screen) != FALSE;
}

}  // namespace

bool ValueEditor::FilterPress(const MSG& message, HWND closer) {
  if (!editTarget || (message.message != WM_LBUTTONDOWN && message.message != WM_LBUTTONDBLCLK)) return false;
  // message.pt is in screen coordinates, but the spin expects its own, hence the conversion before
  // the press is passed on.
  if (Inside(spin_, message.pt)) {
    POINT client = message.pt;
    ScreenToClient(spin_, &client);
    SendMessageA(spin_, message.message, message.wParam, MAKELPARAM(client.x, client.y));
    return true;
  }
  if (Inside(edit_, message.pt)) return false;
  SetFocus(closer);
  return true;
}

void ValueEditor::End() {
  // Cleared before the windows are hidden, so messages caused by the hiding find the editor
  // closed.
  editTarget = nullptr;
  ShowWindow(edit_, SW_HIDE);
  ShowWindow(spin_, SW_HIDE);
  if (button_) ShowWindow(button_->hwnd(), SW_SHOW);
}

// Has to run before End, which clears the target this writes to.
void ValueEditor::Restore() {
  if (!editTarget) return;
  *editTarget = editOldValue;
  button_->SetValue(editOldValue);
}

}  // namespace qv
