/*
 * Paints a button with a gradient face and keeps its pressed and check states beside those of the
 * system button beneath. WindowProc updates these states, sometimes rewriting the message, and
 * then lets the system button handle it through Default. OnPaint draws off screen and leaves face
 * and frame to DrawFace, which picks them from pushMode, pressed and checkState. The caption
 * serves both as the text shown and as the store behind SetValue and GetValue.
 */
#include "grad_btn.h"

#include <climits>
#include <cstdlib>

#include "control_helpers.h"
#include "device_context.h"
#include "gdi_object.h"
#include "mem_dc2.h"

namespace qv {
namespace {

constexpr COLORREF kLightEdge = RGB(0xD2, 0xD2, 0xD2);
constexpr COLORREF kDarkEdge = RGB(0x60, 0x60, 0x60);

void DrawFrame(HDC dc, const RECT& r, bool sunken) {
  // Sunken swaps the two colours, so the dark line runs along the left and top.
  fw::Pen light(CreatePen(PS_SOLID, 1, sunken ? kDarkEdge : kLightEdge));
  fw::Pen dark(CreatePen(PS_SOLID, 1, sunken ? kLightEdge : kDarkEdge));
  {
    fw::SelectGuard pen(dc, light.get());
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
  }
  fw::SelectGuard pen(dc, dark.get());
  MoveToEx(dc, r.right - 1, r.top, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  // LineTo leaves out its end point, so the line aims one pixel past r.left to colour the corner.
  LineTo(dc, r.left - 1, r.bottom - 1);
}

bool PointInClient(HWND window, LPARAM lParam) {
  RECT client;
  GetClientRect(window, &client);
  // The casts keep the sign: under mouse capture a pointer one pixel left of the window arrives as
  // 0xFFFF and must read as -1.
  const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
  return PtInRect(&client, p) != FALSE;
}

}  // namespace

void CGradBtn::SetValue(int value) {
  caption = fw::FormatInteger(value);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

int CGradBtn::GetValue(int* success) const {
  // Parsing stops at the first character that is not part of a number, and a caption without a
  // leading number reads as 0.
  const long value = std::strtol(caption.c_str(), nullptr, 10);
  if (success) *success = 1;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

// A disabled button shows face 0, raised. An enabled push button takes the face at index and sinks
// while pressed; an enabled toggle ignores index and shows face 1, sunken, while checked.
void CGradBtn::DrawFace(HDC dc, const RECT& rect, uint32_t index) const {
  const bool enabled = IsWindowEnabled(hwnd()) != FALSE;
  const CGradient* face = faces[0];
  bool sunken = false;
  if (enabled && pushMode == 1) {
    face = index < 3 ? faces[index] : nullptr;
    sunken = pressed != 0;
  } else if (enabled && checkState != 0) {
    face = faces[1];
    sunken = true;
  }
  // A button lent no face shows the plain button face.
  if (!face) return;
  face->Draw(dc, rect);
  DrawFrame(dc, rect, sunken);
}

bool CGradBtn::ClickComing(UINT message, WPARAM wParam, LPARAM lParam) const {
  // This has to run before Default handles the release, because the system button drops its pushed
  // state then.
  const bool pushed = (SendMessageA(hwnd(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  if (!pushed) return false;
  if (message == WM_KEYUP) return wParam == VK_SPACE;
  return GetCapture() == hwnd() && PointInClient(hwnd(), lParam);
}

LRESULT CGradBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return checkState;
    case BM_SETCHECK:
      if (wParam != checkState) {
        checkState = uint32_t(wParam);
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      return 0;
    case WM_ERASEBKGND:
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_MOUSEMOVE:
      // Leaving a held push button becomes a release outside it: the system button lets go without
      // reporting a click, and coming back does not press it again.
      if (pushMode == 1 && pressed == 1 && !PointInClient(hwnd(), lParam)) {
        pressed = 0;
        message = WM_LBUTTONUP;
        wParam &= ~WPARAM(MK_LBUTTON);
      }
      break;
    case WM_LBUTTONDBLCLK:
      message = WM_LBUTTONDOWN;  // a quick second click is a second press
      break;
    default:
      break;
  }
  if (message == WM_LBUTTONDOWN && pushMode == 1) pressed = 1;
  // A toggle flips once per click, whatever made it (the mouse, Space,
  // BM_CLICK), just before the system button reports the click.
  if ((message == WM_LBUTTONUP || message == WM_KEYUP) && pushMode == 0 && ClickComing(message, wParam, lParam))
    checkState = checkState == 0 ? 1 : 0;
  if (message == WM_LBUTTONUP) pressed = 0;
  return Default(message, wParam, lParam);
}

void CGradBtn::OnPaint() {
  fw::PaintDC paint(hwnd());
  // Window text is read only while the caption is empty; after that the caption alone decides what
  // is shown.
  if (caption.empty()) caption = fw::WindowText(hwnd());
  RECT client;
  GetClientRect(hwnd(), &client);
  // The picture reaches the screen in memory's destructor, so memory must be declared after paint
  // and before the font guard: the font is put back first, then the copy is made, then painting
  // ends.
  CMemDC2 memory(paint.get(), client);
  HDC dc = memory.get();
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(hwnd()), WM_GETFONT, 0, 0));
  fw::SelectGuard keepFont(dc, font);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  RECT face = client;
  face.right -= 1;  // the rightmost column keeps the button face
  DrawFace(dc, face, faceIndex);
  const COLORREF previousColour = SetTextColor(dc, IsWindowEnabled(hwnd()) ? RGB(0, 0, 0) : RGB(32, 32, 32));
  DrawTextA(dc, caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

}  // namespace qv
