#pragma once
// A visible top-level window for the controls' tests: it records what the
// controls tell their parent, places a regulator's knob again after each
// change as the page does, and lends its font.
#include <windows.h>

#include <vector>

#include "held_left_button.h"
#include "reg2d.h"
#include "screen_capture.h"
#include "window.h"

namespace qv {

struct Notice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  uint32_t checkStateThen;  // of the button that sent a WM_COMMAND
};

class ControlHost : public fw::Window {
 public:
  ControlHost() {
    Create(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 500}, nullptr, 0);
  }
  std::vector<Notice> notices;
  CReg2D* regulator = nullptr;
  uint32_t (*checkStateOf)(HWND) = nullptr;

  void Pump() { qvtest::PumpMessages(60); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
      case WM_COMMAND:
        notices.push_back({message, wParam, lParam,
                           uint32_t(SendMessageA(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0))});
        return 0;
      case UM_REGULATOR_CHANGED:
        notices.push_back({message, wParam, lParam, 0});
        if (regulator) regulator->PlaceKnob();
        return 0;
      case WM_HSCROLL:
        notices.push_back({message, wParam, lParam, 0});
        return 0;
      case WM_DRAWITEM:
        return TRUE;
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
      }
      default:
        return Window::WindowProc(message, wParam, lParam);
    }
  }
};

inline int Red(COLORREF c) { return GetRValue(c); }
inline int Green(COLORREF c) { return GetGValue(c); }
inline int Blue(COLORREF c) { return GetBValue(c); }

// Redraws a window at once, so the screen shows its current state.
inline void Repaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  qvtest::PumpMessages(30);
}

}  // namespace qv
