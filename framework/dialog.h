#pragma once
// A dialog from a template of a given module: a modeless child (a page in a
// host's frame) or a modal dialog with an owner. Its window is subclassed
// at WM_INITDIALOG, so the dialog's messages reach WindowProc like any
// window's; commands and messages go to handlers through two tables.
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "window.h"

namespace fw {

class Dialog : public Window {
 public:
  // A Unicode dialog and its controls keep their texts in UTF-16 (a
  // program's own modal dialog); otherwise in the system's code page.
  enum class Texts { CodePage, Unicode };
  Dialog(HINSTANCE module, UINT templateId, Texts texts = Texts::CodePage)
      : module_(module), template_(MAKEINTRESOURCEA(templateId)), texts_(texts) {}
  // A template known by its name, as the rule modules' are.
  Dialog(HINSTANCE module, const char* templateName) : module_(module), template_(templateName) {}

  // A modeless child dialog; false when the window could not be made.
  bool CreateChild(HWND parent);
  // Runs the dialog modally, owned by owner: IDOK, IDCANCEL, what EndDialog
  // was given, or -1 when it could not be made.
  INT_PTR DoModal(HWND owner);
  bool modal() const { return modal_; }

  // Sees the messages of the dialog and its controls before they are
  // dispatched, even in a message loop that is not ours.
  void EnablePreTranslate();

  HWND Item(int id) const { return GetDlgItem(hwnd(), id); }

 protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  // A modal dialog ends on these; a child page ignores them, so Enter does
  // not end a page in a host's frame.
  virtual void OnOK();
  virtual void OnCancel();

  // A control's notification (WM_COMMAND's id and code) runs handler.
  void OnCommand(int id, UINT code, std::function<void()> handler) {
    commands_.push_back({id, code, std::move(handler)});
  }
  // The same with a handler that is a member of the dialog.
  template <class D>
  void OnCommand(int id, UINT code, void (D::*handler)()) {
    D* self = static_cast<D*>(this);
    OnCommand(id, code, [self, handler] { (self->*handler)(); });
  }
  // A message (a private WM_USER one, WM_HSCROLL, ...) runs handler, whose
  // result is the message's.
  template <class D>
  void OnMessage(UINT message, LRESULT (D::*handler)(WPARAM, LPARAM)) {
    D* self = static_cast<D*>(this);
    messages_.push_back({message, [self, handler](WPARAM w, LPARAM l) { return (self->*handler)(w, l); }});
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct CommandRoute {
    int id;
    UINT code;
    std::function<void()> handler;
  };
  struct MessageRoute {
    UINT message;
    std::function<LRESULT(WPARAM, LPARAM)> handler;
  };

  static INT_PTR CALLBACK StartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE module_;
  LPCSTR template_;
  Texts texts_ = Texts::CodePage;
  bool modal_ = false;
  std::vector<CommandRoute> commands_;
  std::vector<MessageRoute> messages_;
};

}  // namespace fw
