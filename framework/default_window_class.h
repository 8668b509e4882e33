#pragma once
// The module's default window class, held while any window of it lives.
#include <windows.h>

namespace fw {

extern const char kDefaultWindowClass[];

// Registers the class with the module's first window; false when it cannot.
bool AcquireDefaultWindowClass(HINSTANCE module, WNDPROC procedure);
// One window of the class is going: the system frees it only after its last
// message, so the class goes at the next sweep.
void ReleaseDefaultWindowClass();
// Unregisters the class when no window of it is left. Run after the calls
// that destroy windows (destroying one, a modal dialog's end) and when the
// module unloads, so no class outlives its module.
void SweepDefaultWindowClass();

}  // namespace fw
