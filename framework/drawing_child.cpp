/*
 * Lays a self-painting child over a template's frame control and hands its paint and mouse
 * messages to Paint and MouseMove.
 */
#include "drawing_child.h"

#include <windowsx.h>

#include "device_context.h"

namespace fw {

bool DrawingChild::CreateOverFrame(HWND dialog, int frameId, const char* className, RECT& frame) {
  const HWND control = GetDlgItem(dialog, frameId);
  GetWindowRect(control, &frame);
  // Maps both corners as two points, from screen to the dialog's client coordinates, which Create
  // needs for a child.
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&frame), 2);
  ShowWindow(control, SW_HIDE);
  return Create(0, WS_CHILD | WS_VISIBLE | WS_BORDER, frame, dialog, 0, className);
}

void DrawingChild::Place(int left, int top, int width, int height) {
  ShowWindow(hwnd(), SW_SHOW);
  MoveWindow(hwnd(), left, top, width, height, TRUE);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT DrawingChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_PAINT) {
      // If Paint throws, the destructor has called EndPaint before the catch is reached, and the
      // message goes on to Default.
      PaintDC dc(hwnd());
      Paint(dc.get());
      return 0;
    }
    if (message == WM_MOUSEMOVE) MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  } catch (...) {
    // Drawn again at the next paint; the mouse moves again.
  }
  return Default(message, wParam, lParam);
}

}  // namespace fw
