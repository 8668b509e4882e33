#pragma once
// The module's windows by handle, for every thread of the process.
#include <windows.h>

namespace fw {

class Window;

void RegisterWindow(HWND handle, Window* window);
void UnregisterWindow(HWND handle);
Window* LookupWindow(HWND handle);

}  // namespace fw
