#pragma once
// One object per window handle: a child window of the module's default class,
// or a control (any window) subclassed by the object. Messages reach the
// virtual WindowProc; what it does not handle goes to the procedure the
// window had before (DefWindowProc for the default class).
#include <windows.h>

namespace fw {

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }

  // The object of this module behind a window, or none.
  static Window* FromHandle(HWND window);

  // A window of the module's default class: redrawn on resize, arrow
  // cursor, no background brush, no double clicks. The class is registered
  // with the module's first such window and unregistered with its last.
  // With a className, a window of that class, which a NamedWindowClass
  // holds.
  bool Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id, const char* className = nullptr);

  // Takes over an existing window (a dialog's control, say).
  bool Subclass(HWND window);

  void Destroy();

  // The module whose code this is: its default class, templates and pictures.
  static HINSTANCE ThisModule();

  // The messages of this window and of its children, before they are
  // dispatched (see pre_translate.h); true consumes the message.
  virtual bool PreTranslateMessage(MSG* message);

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure the window had before: what is not handled.
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs once the window is gone and no handler of it is still running,
  // so an object may delete itself here.
  virtual void PostNcDestroy() {}

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  friend class NamedWindowClass;

 private:
  void Attach(HWND window, WNDPROC previous, bool subclassed);
  void Detach();

  HWND hwnd_ = nullptr;
  WNDPROC previous_ = nullptr;
  bool subclassed_ = false;
  bool defaultClass_ = false;
  int dispatchDepth_ = 0;
  bool goneWhileDispatching_ = false;
};

}  // namespace fw
