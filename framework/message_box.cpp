#include "message_box.h"

#include <windows.h>

#include "application.h"

namespace fw {

void ShowStopMessage(const char* text) {
  const Application* app = Application::Current();
  const char* caption = app && !app->appName().empty() ? app->appName().c_str() : nullptr;
  MessageBoxA(GetActiveWindow(), text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace fw
