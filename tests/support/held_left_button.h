#pragma once
// The user holding the left button down while a test drags: the pointer
// moves that the system makes of SetCursorPos then carry the button, as a
// real drag's do. Pressed near the bottom-right corner of a window's client
// area, where the test leaves nothing to click.
#include <windows.h>

#include "screen_capture.h"

namespace qvtest {

class HeldLeftButton {
 public:
  explicit HeldLeftButton(HWND over) {
    RECT r;
    GetClientRect(over, &r);
    POINT corner{r.right - 5, r.bottom - 5};
    ClientToScreen(over, &corner);
    SetCursorPos(corner.x, corner.y);
    Send(MOUSEEVENTF_LEFTDOWN);
  }
  ~HeldLeftButton() { Send(MOUSEEVENTF_LEFTUP); }
  HeldLeftButton(const HeldLeftButton&) = delete;
  HeldLeftButton& operator=(const HeldLeftButton&) = delete;

 private:
  static void Send(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    PumpMessages(60);
  }
};

}  // namespace qvtest
