#pragma once
// Message boxes of the module, captioned with the application's name.
namespace fw {

// An OK box with the stop icon, owned by the calling thread's active window.
void ShowStopMessage(const char* text);

}  // namespace fw
