#include "named_window_class.h"

#include <map>
#include <mutex>
#include <string>

#include "window.h"

namespace fw {

namespace {

// Two dialogs of the module may hold one class at once (two filters on two
// threads): it goes with the last of them.
std::mutex classLock;
std::map<std::string, int> holders;

}  // namespace

NamedWindowClass::NamedWindowClass(HINSTANCE module, const char* name) : module_(module), name_(name) {
  std::lock_guard<std::mutex> hold(classLock);
  int& count = holders[name];
  if (count == 0) {
    WNDCLASSA cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = Window::Procedure;
    cls.hInstance = module;
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = name;
    if (!RegisterClassA(&cls)) return;
  }
  ++count;
  held_ = true;
}

NamedWindowClass::~NamedWindowClass() {
  if (!held_) return;
  std::lock_guard<std::mutex> hold(classLock);
  if (--holders[name_] == 0) UnregisterClassA(name_, module_);
}

}  // namespace fw
