#include "draw_page_button.h"

#include <string>

#include "gdi_object.h"

namespace qv {
namespace {

constexpr int kCaptionLimit = 63;

// From the bottom-left corner along the bottom and up the right edge.
void BottomAndRight(HDC dc, HPEN pen, const RECT &r) {
  SelectObject(dc, pen);
  MoveToEx(dc, r.left, r.bottom, nullptr);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.right, r.top - 1);
}

// From bottom up the left edge and along the top to the right.
void LeftAndTop(HDC dc, HPEN pen, const RECT &r, int bottom) {
  SelectObject(dc, pen);
  MoveToEx(dc, r.left, bottom, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right, r.top);
}

// A depth or random button has no window text and a start value's goes
// stale after an edit: the button's own caption is what it shows.
std::string Caption(const CGradBtn &button) {
  std::string text = button.caption;
  if (text.empty()) {
    char buffer[kCaptionLimit + 1] = {};
    GetWindowTextA(button.hwnd(), buffer, sizeof buffer);
    text = buffer;
  }
  if (text.size() > kCaptionLimit) text.resize(kCaptionLimit);
  return text;
}

void DrawCaption(HDC dc, const std::string &text, RECT area, bool enabled) {
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (enabled) {
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, text.c_str(), -1, &area, format);
    return;
  }
  RECT raised = area;
  OffsetRect(&raised, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
  DrawTextA(dc, text.c_str(), -1, &raised, format);
  SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  DrawTextA(dc, text.c_str(), -1, &area, format);
}

}  // namespace

void DrawPageButton(const DRAWITEMSTRUCT &item, const CGradBtn &button, const ButtonPens &pens) {
  HDC dc = item.hDC;
  const bool enabled = IsWindowEnabled(button.hwnd()) != FALSE;
  const bool pressed = button.pushMode == 1 ? button.pressed != 0 : button.checkState != 0;
  const HGDIOBJ previousPen = GetCurrentObject(dc, OBJ_PEN);
  const COLORREF previousColour = GetTextColor(dc);
  const int previousMode = SetBkMode(dc, TRANSPARENT);

  RECT r = item.rcItem;
  r.right -= 1;
  r.bottom -= 1;
  BottomAndRight(dc, pressed ? pens.highlight : pens.darkShadow, r);
  r.bottom -= 1;
  LeftAndTop(dc, pressed ? pens.darkShadow : pens.highlight, r, r.bottom);
  r.left += 1;
  r.top += 1;
  r.right -= 1;
  uint32_t face = enabled ? button.faceIndex : 0;
  if (pressed) {
    BottomAndRight(dc, pens.face, r);
    LeftAndTop(dc, pens.shadow, r, r.bottom - 1);
    face = enabled ? 1 : 0;
  } else {
    BottomAndRight(dc, pens.shadow, r);
  }
  if (face < 3 && button.faces[face]) button.faces[face]->Draw(dc, r);

  RECT captionArea = item.rcItem;
  if (pressed) OffsetRect(&captionArea, 1, 1);
  DrawCaption(dc, Caption(button), captionArea, enabled);

  SelectObject(dc, previousPen);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

}  // namespace qv
