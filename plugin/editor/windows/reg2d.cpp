/*
 * Draws the crosshair field and turns drags and keys on its knob into changes of two bound values.
 * OnDrag and OnKeyDown compute new values, and Change applies them and notifies the parent of the
 * regulator. The parent's handler is expected to call PlaceKnob, which moves the knob window and,
 * during a drag, sets pointer and anchor to its new centre. Each move is therefore measured from
 * the knob's latest place.
 */
#include "reg2d.h"

#include "device_context.h"
#include "gdi_object.h"

namespace qv {
namespace {

constexpr int kKnobSize = 21;
// Ten pixels on either side of the centre pixel make up the 21; the knob's own centre point in its
// constructor must agree.
constexpr int kKnobCentre = 10;
constexpr UINT kKnobId = 1003;

RegulatorKey KeyOf(WPARAM key) {
  switch (key) {
    case VK_HOME: return RegulatorKey::Home;
    case VK_LEFT: return RegulatorKey::Left;
    case VK_RIGHT: return RegulatorKey::Right;
    case VK_UP: return RegulatorKey::Up;
    case VK_DOWN: return RegulatorKey::Down;
    default: return RegulatorKey::Other;
  }
}

}  // namespace

// The base gets a reference to a knob that is not constructed yet, which works because it only
// stores it. Both axes start on the fallback value, so the pointers can be followed before the
// owner binds anything.
CReg2D::CReg2D() : CKnobHolder(knob), knob(*this), xValue(&unboundValue_), yValue(&unboundValue_) {}

LRESULT CReg2D::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(wParam, lParam);
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      return CKnobHolder::WindowProc(message, wParam, lParam);
  }
}

LRESULT CReg2D::OnCreate(WPARAM wParam, LPARAM lParam) {
  // -1 makes the window creation fail, so no knob is made.
  if (Default(WM_CREATE, wParam, lParam) == -1) return -1;
  RECT client;
  GetClientRect(hwnd(), &client);
  geometry = MakeRegulatorGeometry(client.left, client.top, client.right, client.bottom);
  // Right and bottom are exclusive, hence the + 1: a centre of 50 gives 40 to 61, 21 pixels.
  const RECT knobRect{geometry.centreX - kKnobCentre, geometry.centreY - kKnobCentre,
                      geometry.centreX + kKnobCentre + 1, geometry.centreY + kKnobCentre + 1};
  knob.Create(0, WS_CHILD | WS_VISIBLE, knobRect, hwnd(), kKnobId);
  return 0;
}

void CReg2D::OnPaint() {
  fw::PaintDC paint(hwnd());
  HDC dc = paint.get();
  const RegulatorGeometry& g = geometry;
  RECT client{g.clientLeft, g.clientTop, g.clientRight, g.clientBottom};
  RECT face{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
  RECT inner{g.innerLeft, g.innerTop, g.innerRight, g.innerBottom};
  if (IsWindowEnabled(hwnd())) {
    fw::Brush green(CreateSolidBrush(RGB(0x54, 0x9F, 0x54)));
    FillRect(dc, &inner, green.get());
  }
  // The pens are lent and may be null, in which case the crosshair is left out.
  if (!pens[1]) return;
  fw::SelectGuard pen(dc, pens[1]);
  MoveToEx(dc, g.centreX, inner.top, nullptr);
  LineTo(dc, g.centreX, inner.bottom);
  MoveToEx(dc, inner.left, g.centreY, nullptr);
  LineTo(dc, inner.right, g.centreY);
}

void CReg2D::PlaceKnob() {
  if (!knob.hwnd()) return;
  const KnobCentre c = PlaceKnobCentre(geometry, xActive != 0, *xValue, yActive != 0, *yValue);
  SetWindowPos(knob.hwnd(), nullptr, c.x - kKnobCentre, c.y - kKnobCentre, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  InvalidateRect(knob.hwnd(), nullptr, TRUE);
  // Without this the next move would add the whole distance again, since OnDrag measures from the
  // anchor.
  if (knob.dragging) knob.PutAnchorAtCentre();
}

// Pointing at the fallback rather than at null keeps the drag, key and placing code free to read
// both axes.
void CReg2D::Unbind(bool yAxis) {
  (yAxis ? yActive : xActive) = 0;
  (yAxis ? yValue : xValue) = &unboundValue_;
}

void CReg2DBtn::Paint(HDC dc) {
  const CReg2D& r = regulator_;
  // 0 is both axes active, 1 only y, 2 only x, 3 neither; focus adds 4, so x alone with focus is
  // 6.
  int state = r.xActive && r.yActive ? 0 : r.yActive ? 1 : r.xActive ? 2 : 3;
  if (GetFocus() == hwnd()) state += 4;
  // Comes last so that a disabled regulator shows picture 3 even when the knob has the focus.
  if (!IsWindowEnabled(r.hwnd())) state = 3;
  if (!knobPictures[state]) return;
  fw::MemoryDC memory(dc);
  fw::SelectGuard picture(memory.get(), knobPictures[state]);
  BitBlt(dc, 0, 0, kKnobSize, kKnobSize, memory.get(), 0, 0, SRCCOPY);
}

void CReg2DBtn::OnDrag(POINT p) {
  const CReg2D& r = regulator_;
  // Screen y grows downwards, so the subtraction is turned round: a pointer 5 pixels above the
  // anchor gives +5.
  Change(DraggedValue(*r.xValue, p.x - anchor.x, r.xActive != 0),
         DraggedValue(*r.yValue, anchor.y - p.y, r.yActive != 0));
}

void CReg2DBtn::OnKeyDown(WPARAM key) {
  const CReg2D& r = regulator_;
  const AxisValues v = KeyedValues(KeyOf(key), r.xActive != 0, *r.xValue, r.yActive != 0, *r.yValue);
  Change(v.x, v.y);
}

void CReg2DBtn::Change(int newX, int newY) {
  // The result goes to the parent as lParam, and 0 means that nothing changed and no message is
  // sent.
  const int changed = ApplyRegulatorChange(regulator_.xValue, regulator_.yValue, newX, newY);
  if (changed)
    SendMessageA(GetParent(regulator_.hwnd()), UM_REGULATOR_CHANGED, WPARAM(regulator_.regulatorIndex), changed);
}

}  // namespace qv
