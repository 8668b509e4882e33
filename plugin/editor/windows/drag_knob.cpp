/*
 * Runs the drag of a grabbed knob and passes the surrounding control's focus and clicks on to it.
 * Press opens a drag and EndDrag closes it; both record this in dragging, which WM_MOUSEMOVE tests
 * before it calls OnDrag. Pointer and anchor are both in screen coordinates, so a derived class
 * can subtract one from the other.
 */
#include "drag_knob.h"

#include "device_context.h"

namespace qv {

void CDragKnob::Press() {
  SetFocus(hwnd());
  PutAnchorAtCentre();
  SetCapture(hwnd());
  dragging = 1;
}

void CDragKnob::PutAnchorAtCentre() {
  POINT centre = centrePixel_;
  ClientToScreen(hwnd(), &centre);
  anchor = centre;
  SetCursorPos(centre.x, centre.y);
}

void CDragKnob::EndDrag() {
  if (!dragging) return;
  // Cleared first, so a message sent by ReleaseCapture already finds the drag over.
  dragging = 0;
  ReleaseCapture();
}

LRESULT CDragKnob::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      fw::PaintDC paint(hwnd());
      Paint(paint.get());
      return 0;
    }
    case WM_ERASEBKGND:
      return TRUE;  // the picture covers it all
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Default(message, wParam, lParam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      Press();
      return 0;
    case WM_LBUTTONUP:
      EndDrag();
      return 0;
    case WM_MOUSEMOVE:
      if (!dragging) return 0;
      // The button may have come up unseen by this window, so the move's own key flags decide.
      if (!(wParam & MK_LBUTTON)) {
        EndDrag();
        return 0;
      }
      {
        POINT pointer;
        // lParam is relative to this window, which may itself move during the drag; screen
        // coordinates are not.
        GetCursorPos(&pointer);
        OnDrag(pointer);
      }
      return 0;
    case WM_DESTROY:
      EndDrag();
      return Window::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return 0;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

LRESULT CKnobHolder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      Default(message, wParam, lParam);
      if (knob_.hwnd()) SetFocus(knob_.hwnd());
      return 0;
    case WM_LBUTTONDOWN:
      knob_.Press();  // wherever the control is clicked
      return 0;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

}  // namespace qv
