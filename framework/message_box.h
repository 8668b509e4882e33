#pragma once
// Message boxes of the module, captioned with the application's name.
#include <windows.h>

namespace fw {

// An OK box with the stop icon, owned by owner.
void ShowStopMessage(HWND owner, const char* text);
// The same, owned by the calling thread's active window.
void ShowStopMessage(const char* text);

}  // namespace fw
