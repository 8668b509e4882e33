/*
 * Opens a dialog from its template and routes its messages. The object travels as the creation
 * parameter to StartProcedure, which subclasses the window and calls OnInitDialog. WindowProc then
 * looks for a matching route and leaves the rest to Default. modal_ is set before the window
 * exists, so code run during start-up already sees the right mode.
 */
#include "dialog.h"

#include "default_window_class.h"
#include "pre_translate.h"

namespace fw {

bool Dialog::CreateChild(HWND parent) {
  if (hwnd()) return false;
  modal_ = false;
  return CreateDialogParamA(module_, template_, parent, StartProcedure,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR Dialog::DoModal(HWND owner) {
  if (hwnd()) return -1;
  modal_ = true;
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  // Unicode dialogs are known by number.
  const INT_PTR result =
      texts_ == Texts::Unicode
          ? DialogBoxParamW(module_, MAKEINTRESOURCEW(LOWORD(reinterpret_cast<ULONG_PTR>(template_))), owner,
                            StartProcedure, self)
          : DialogBoxParamA(module_, template_, owner, StartProcedure, self);
  modal_ = false;
  SweepDefaultWindowClass();
  return result;
}

void Dialog::EnablePreTranslate() {
  if (hwnd()) StartPreTranslate(this);
}

void Dialog::OnOK() {
  if (modal_) EndDialog(hwnd(), IDOK);
}

void Dialog::OnCancel() {
  if (modal_) EndDialog(hwnd(), IDCANCEL);
}

INT_PTR CALLBACK Dialog::StartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_INITDIALOG carries the object in lParam; a dialog can get others before it, such as
  // WM_SETFONT.
  if (message != WM_INITDIALOG) return FALSE;
  Dialog* self = reinterpret_cast<Dialog*>(lParam);
  if (!self->Subclass(window)) return TRUE;
  return self->OnInitDialog();
}

LRESULT Dialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const CommandRoute& route : commands_) {
      // The first match wins and returns, so a route for IDOK or IDCANCEL with BN_CLICKED replaces
      // the call of OnOK or OnCancel below.
      if (route.id == id && route.code == code) {
        route.handler();
        return 0;
      }
    }
    if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) {
      if (id == IDOK)
        OnOK();
      else
        OnCancel();
      return 0;
    }
  } else {
    for (const MessageRoute& route : messages_)
      if (route.message == message) return route.handler(wParam, lParam);
  }
  return Default(message, wParam, lParam);
}

}  // namespace fw
