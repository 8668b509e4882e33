/*
 * Ties an object to a window handle from creation or subclassing until WM_NCDESTROY. Create hands
 * the object to Windows as the creation parameter, and Procedure attaches it at WM_NCCREATE;
 * Subclass attaches it to an existing window. From then on Procedure looks up the object for each
 * message and calls its WindowProc. A depth counter delays PostNcDestroy until the outermost
 * handler has returned.
 */
#include "window.h"

#include "default_window_class.h"
#include "pre_translate.h"
#include "window_registry.h"

namespace fw {

Window::~Window() {
  // The derived part is already gone here, so messages sent during the destruction reach Window's
  // own virtual methods. Success clears hwnd_ through Detach.
  if (hwnd_) DestroyWindow(hwnd_);
  // A window that could not be destroyed (another thread's) must not call
  // into a freed object.
  if (hwnd_) Detach();
  StopPreTranslate(this);
}

Window* Window::FromHandle(HWND window) { return window ? LookupWindow(window) : nullptr; }

HINSTANCE Window::ThisModule() {
  HMODULE module = nullptr;
  // The address of this function identifies the EXE or DLL that contains it. The reference count
  // is left unchanged, so there is nothing to free.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&Window::ThisModule), &module);
  return module;
}

bool Window::Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id, const char* className) {
  if (hwnd_) return false;
  HINSTANCE module = ThisModule();
  if (!className) {
    if (!AcquireDefaultWindowClass(module, Procedure)) return false;
    // Set before the window is made: if creation fails after WM_NCCREATE, Detach may already have
    // released the class and cleared this flag, which prevents a second release below.
    defaultClass_ = true;
  }
  HWND made = CreateWindowExA(exStyle, className ? className : kDefaultWindowClass, "", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                              module, this);
  if (!made) {
    // A window that failed during its creation may already have come and gone.
    if (defaultClass_) {
      defaultClass_ = false;
      ReleaseDefaultWindowClass();
    }
    SweepDefaultWindowClass();
    return false;
  }
  return true;
}

bool Window::Subclass(HWND window) {
  if (hwnd_ || !window || LookupWindow(window)) return false;
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  // Attached before the procedure is swapped, or a message arriving in between would find no
  // object and bypass the control's own procedure.
  Attach(window, previous, true);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  return true;
}

void Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  // Detach releases the class during WM_NCDESTROY, while the window still exists and Windows would
  // not unregister it. By now the window is gone.
  SweepDefaultWindowClass();
}

bool Window::PreTranslateMessage(MSG*) { return false; }

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler that destroyed the window may still ask for the default.
  if (!hwnd_) return 0;
  // A procedure obtained from GetWindowLongPtr may be a special handle rather than an address, so
  // it must be called this way.
  return CallWindowProcA(previous_, hwnd_, message, wParam, lParam);
}

void Window::Attach(HWND window, WNDPROC previous, bool subclassed) {
  hwnd_ = window;
  previous_ = previous;
  subclassed_ = subclassed;
  RegisterWindow(window, this);
}

void Window::Detach() {
  StopPreTranslate(this);
  // Restores the old procedure only while ours is still on top; otherwise a later subclass would
  // be cut off.
  if (subclassed_ &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd_, GWLP_WNDPROC)) == Procedure)
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  UnregisterWindow(hwnd_);
  hwnd_ = nullptr;
  subclassed_ = false;
  if (defaultClass_) {
    defaultClass_ = false;
    ReleaseDefaultWindowClass();
  }
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = LookupWindow(window);
  if (!self) {
    // Some messages arrive before WM_NCCREATE, when no object is attached yet, and get the default
    // treatment.
    if (message != WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->Attach(window, DefWindowProcA, false);
  }
  ++self->dispatchDepth_;
  const LRESULT result = self->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY && self->hwnd_ == window) {
    self->Detach();
    self->goneWhileDispatching_ = true;
  }
  // PostNcDestroy may delete the object, so no member is touched after it and the result is kept
  // in a local.
  if (--self->dispatchDepth_ == 0 && self->goneWhileDispatching_) {
    self->goneWhileDispatching_ = false;
    self->PostNcDestroy();
  }
  return result;
}

}  // namespace fw
