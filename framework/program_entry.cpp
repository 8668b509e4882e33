// The entry of a program built on the framework: it starts the program's one
// application, whose start-up does the program's work (a modal dialog), and
// ends when that start-up returns.
#include <windows.h>

#include "application.h"

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  fw::Application* app = fw::Application::Current();
  if (app) app->Start(instance);
  return 0;
}
