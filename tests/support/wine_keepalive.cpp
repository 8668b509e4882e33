// Holds the test session's Wine server and desktop: started once before any
// test, so that Wine's services inherit this program's output, not ctest's
// pipes, and windowed tests do not each wait for the desktop to wind down.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = DefWindowProcA;
  cls.hInstance = instance;
  cls.lpszClassName = "QvWineKeepAlive";
  RegisterClassA(&cls);
  CreateWindowA(cls.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
