/*
 * Keeps one number, sliderValue, and derives the thumb's position from it. A drag or a key on the
 * thumb works out a new value, stores it through SetValue, which moves the thumb, and then calls
 * Notify. A value set by the program takes the same path without the message. The slider paints
 * groove, ticks and labels itself, while the thumb is a child window that draws one of three
 * bitmaps the slider loads on creation and deletes on destruction.
 */
#include "slider.h"

#include "device_context.h"
#include "editor_resources.h"
#include "gdi_object.h"
#include "scale_font.h"
#include "slider_geometry.h"

namespace qv {
namespace {

constexpr UINT kThumbId = 1100;

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void DrawLabel(HDC dc, const char* text, RECT rect) {
  DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
}

}  // namespace

// The base class is built before the member thumb, so it may keep the reference but not use it
// yet. The ScaleFont call makes the shared font ahead of the first paint.
CSlider::CSlider(HINSTANCE pictureModule) : CKnobHolder(thumb), thumb(*this), pictureModule_(pictureModule) { ScaleFont(); }

// Stores the limits without moving the thumb, which is placed by them at the next change of value.
void CSlider::SetRange(int32_t min, int32_t max) {
  rangeMin = min;
  rangeMax = max;
}

void CSlider::SetValue(int32_t v) {
  if (v == sliderValue) return;
  sliderValue = v;
  PlaceThumb();
}

// Does nothing until both windows exist. A value set earlier is still kept, and OnCreate places
// the thumb for it.
void CSlider::PlaceThumb() {
  if (!hwnd() || !thumb.hwnd()) return;
  const int32_t v = sliderValue;
  RECT client;
  GetClientRect(hwnd(), &client);
  const int x = ThumbLeft(client.right - client.left, v, rangeMin, rangeMax);
  SetWindowPos(thumb.hwnd(), nullptr, x, client.bottom - kThumbHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CSlider::Enable(bool on) {
  EnableWindow(hwnd(), on);
  InvalidateRect(hwnd(), nullptr, TRUE);
  // The thumb is a window of its own and picks its picture by the slider's enabled state, so it
  // needs its own repaint.
  InvalidateRect(thumb.hwnd(), nullptr, TRUE);
}

// The message is sent, not posted, so the parent has handled it when this returns. Its position
// word is 0; the parent has to read the value with GetValue.
void CSlider::Notify() {
  SendMessageA(GetParent(hwnd()), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), reinterpret_cast<LPARAM>(hwnd()));
}

LRESULT CSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(wParam, lParam);
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return CKnobHolder::WindowProc(message, wParam, lParam);
  }
}

LRESULT CSlider::OnCreate(WPARAM wParam, LPARAM lParam) {
  // A refused creation ends here, before any bitmap is loaded that would need deleting.
  if (Default(WM_CREATE, wParam, lParam) == -1) return -1;
  textColour = GetSysColor(COLOR_BTNTEXT);
  embossLight = GetSysColor(COLOR_3DHIGHLIGHT);
  embossShadow = GetSysColor(COLOR_BTNSHADOW);
  const UINT pictures[3] = {IDB_THUMB_NORMAL, IDB_THUMB_FOCUSED, IDB_THUMB_DISABLED};
  for (int i = 0; i < 3; ++i) thumb.thumbPictures[i] = LoadBitmapA(pictureModule_, MAKEINTRESOURCEA(pictures[i]));
  thumb.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, kThumbWidth, kThumbHeight}, hwnd(), kThumbId);
  // A slider made again (a page opened once more) shows the value it kept.
  if (sliderValue >= rangeMin && sliderValue <= rangeMax) PlaceThumb();
  return 0;
}

void CSlider::OnDestroy() {
  Default(WM_DESTROY, 0, 0);
  // The handles are cleared as well as deleted, so Paint skips them and a later OnCreate can load
  // new ones.
  for (HBITMAP& picture : thumb.thumbPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void CSlider::OnPaint() {
  fw::PaintDC paint(hwnd());
  HDC dc = paint.get();
  RECT client;
  GetClientRect(hwnd(), &client);
  const int w = client.right - 13, h = client.bottom;
  const bool enabled = IsWindowEnabled(hwnd()) != FALSE;
  const HGDIOBJ previousPen = GetCurrentObject(dc, OBJ_PEN);
  // The pens are lent from outside. Until all three are set, groove and ticks are left out and
  // only the labels are drawn.
  if (scalePens[2] && scalePens[1] && scalePens[0]) {
    SelectObject(dc, scalePens[2]);
    MoveToEx(dc, 10, h - 6, nullptr);
    LineTo(dc, 10, h - 8);
    // LineTo leaves out its end pixel, so the corner at w + 1 is drawn by the next line, in the
    // highlight pen.
    LineTo(dc, w + 1, h - 8);
    SelectObject(dc, scalePens[1]);
    LineTo(dc, w + 1, h - 6);
    LineTo(dc, 10, h - 6);
    // The pen chosen here also draws the ticks below, which is why it is selected even when the
    // groove's inner line is skipped.
    SelectObject(dc, enabled ? scalePens[0] : scalePens[2]);
    if (enabled) Line(dc, 11, h - 7, w, h - 7);
    // Ticks rise from h - 10: a long one covers 7 pixels, a short one 5.
    for (const SliderTick& tick : MakeSliderScale(client.right).ticks)
      Line(dc, tick.x, h - 10, tick.x, tick.isLong ? h - 17 : h - 15);
    SelectObject(dc, previousPen);
  }
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, textColour);
  fw::SelectGuard font(dc, ScaleFont());
  const int m = MakeSliderScale(client.right).middleLabelCentre;
  struct Label {
    const char* text;
    RECT rect;
  };
  const Label labels[3] = {{"0", {0, 0, 24, h - 18}},
                           {"100", {m - 12, 0, m + 12, h - 18}},
                           {"200", {client.right - 24, 0, client.right, h - 18}}};
  for (const Label& label : labels) {
    // Disabled labels look engraved: a light copy one pixel right and down, then the
    // shadow-coloured text over it.
    if (!enabled) {
      SetTextColor(dc, embossLight);
      DrawLabel(dc, label.text, RECT{label.rect.left + 1, label.rect.top + 1, label.rect.right + 1, label.rect.bottom + 1});
      SetTextColor(dc, embossShadow);
    }
    DrawLabel(dc, label.text, label.rect);
  }
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

void CSliderBtn::Paint(HDC dc) {
  // Disabled is tested before focus, so a disabled slider never shows the focused picture.
  const int state = !IsWindowEnabled(slider_.hwnd()) ? 2 : GetFocus() == hwnd() ? 1 : 0;
  if (!thumbPictures[state]) return;
  fw::MemoryDC memory(dc);
  fw::SelectGuard picture(memory.get(), thumbPictures[state]);
  BitBlt(dc, 0, 0, kThumbWidth, kThumbHeight, memory.get(), 0, 0, SRCCOPY);
}

// While the movement is too small to change the value, the anchor stays put and the distance can
// build up. Once the thumb has moved, the anchor is set anew so the same distance is not counted
// twice.
void CSliderBtn::OnDrag(POINT p) {
  const int v = DraggedSliderValue(slider_.sliderValue, p.x - anchor.x, slider_.rangeMin, slider_.rangeMax);
  if (v == slider_.sliderValue) return;
  slider_.SetValue(v);
  PutAnchorAtCentre();
  slider_.Notify();
}

void CSliderBtn::OnKeyDown(WPARAM key) {
  const SliderKey k = key == VK_HOME ? SliderKey::Home
                      : key == VK_LEFT ? SliderKey::Left
                      : key == VK_RIGHT ? SliderKey::Right
                                        : SliderKey::Other;
  const int v = KeyedSliderValue(k, slider_.sliderValue, slider_.rangeMin, slider_.rangeMax);
  // A key that leaves the value as it was, such as one at the end of the range, sends the parent
  // nothing.
  if (v == slider_.sliderValue) return;
  slider_.SetValue(v);
  slider_.Notify();
}

}  // namespace qv
