/*
 * Shares one registered window class among the module's windows by counting them under classLock.
 * Acquire registers the class if no registration stands, Release only counts down, and a sweep
 * unregisters at zero. When unregistering fails, registeredIn stays set, so the next Acquire
 * reuses the class and a later sweep tries again.
 */
#include "default_window_class.h"

#include <mutex>

namespace fw {

const char kDefaultWindowClass[] = "FwWindow";

namespace {

std::mutex classLock;
int windowsOfClass = 0;
HINSTANCE registeredIn = nullptr;

// The caller must hold classLock, which is not recursive.
void SweepLocked() {
  if (registeredIn && windowsOfClass == 0 && UnregisterClassA(kDefaultWindowClass, registeredIn))
    registeredIn = nullptr;
}

struct UnloadSweep {
  ~UnloadSweep() { SweepDefaultWindowClass(); }
} unloadSweep;

}  // namespace

bool AcquireDefaultWindowClass(HINSTANCE module, WNDPROC procedure) {
  std::lock_guard<std::mutex> hold(classLock);
  if (!registeredIn) {
    WNDCLASSA cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = procedure;
    cls.hInstance = module;
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = kDefaultWindowClass;
    if (!RegisterClassA(&cls)) return false;
    registeredIn = module;
  }
  ++windowsOfClass;
  return true;
}

void ReleaseDefaultWindowClass() {
  std::lock_guard<std::mutex> hold(classLock);
  if (windowsOfClass > 0) --windowsOfClass;
}

void SweepDefaultWindowClass() {
  std::lock_guard<std::mutex> hold(classLock);
  SweepLocked();
}

}  // namespace fw
