#pragma once
// A window class of the module under a name of its own, registered while
// the object lives (a dialog's life, say) and unregistered after the last
// holder in the process lets it go: redrawn on size changes, arrow cursor,
// white background. Its windows are Window objects made with
// Window::Create(className, ...).
#include <windows.h>

namespace fw {

class NamedWindowClass {
 public:
  NamedWindowClass(HINSTANCE module, const char* name);
  ~NamedWindowClass();
  NamedWindowClass(const NamedWindowClass&) = delete;
  NamedWindowClass& operator=(const NamedWindowClass&) = delete;

  // False when the class could not be registered.
  bool registered() const { return held_; }

 private:
  HINSTANCE module_;
  const char* name_;
  bool held_ = false;
};

}  // namespace fw
