/*
 * Draws a static control from its own copy of the text. WM_SETTEXT is taken over to store the
 * string and ask for a repaint, WM_PAINT draws from that copy, and other messages go to the base
 * class.
 */
#include "static_bk.h"

#include "device_context.h"
#include "gdi_object.h"

namespace qv {

LRESULT CStaticBk::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  if (message == WM_SETTEXT) return OnSetText(reinterpret_cast<const char*>(lParam));
  return Window::WindowProc(message, wParam, lParam);
}

LRESULT CStaticBk::OnSetText(const char* newText) {
  // A null pointer counts as empty text, since a std::string cannot be built from null.
  text = newText ? newText : "";
  InvalidateRect(hwnd(), nullptr, TRUE);
  return TRUE;
}

void CStaticBk::OnPaint() {
  fw::PaintDC paint(hwnd());
  HDC dc = paint.get();
  RECT client;
  GetClientRect(hwnd(), &client);
  {
    // Declared before its guard, so the brush is deselected before it is deleted.
    fw::Brush background(CreateSolidBrush(backgroundColour));
    fw::SelectGuard brush(dc, background.get());
    fw::SelectGuard pen(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
  }
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(hwnd()), WM_GETFONT, 0, 0));
  fw::SelectGuard keepFont(dc, font);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, RGB(0, 0, 0));
  // At most 64 bytes are drawn; the stored text stays whole.
  const std::string shown = text.substr(0, 64);
  DrawTextA(dc, shown.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

}  // namespace qv
