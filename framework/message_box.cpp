/*
 * Shows stop boxes under the application's name; without one the caption is null and MessageBoxA
 * uses its default title.
 */
#include "message_box.h"

#include "application.h"

namespace fw {

void ShowStopMessage(HWND owner, const char* text) {
  const Application* app = Application::Current();
  const char* caption = app && !app->appName().empty() ? app->appName().c_str() : nullptr;
  MessageBoxA(owner, text, caption, MB_OK | MB_ICONERROR);
}

void ShowStopMessage(const char* text) { ShowStopMessage(GetActiveWindow(), text); }

}  // namespace fw
