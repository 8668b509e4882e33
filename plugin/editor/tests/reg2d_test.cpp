/*
 * Drives a CReg2D, a square field whose knob sets two int16_t values from 0 to 200, and checks
 * knob position, pointer, capture, pixels and notices. Bind lends the regulator pointers to a
 * test's own variables; keys and drags write through them, and a change sends the host a notice
 * with lParam 1 for X or 2 for Y. X grows to the right and Y upward. Drags move the real pointer,
 * so a test depends on where the earlier steps left it.
 */
#include "reg2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "control_host.h"
#include "device_context.h"
#include "editor_resources.h"
#include "gdi_object.h"

namespace qv {
namespace {

// One plain colour per knob state, so the screen tells which picture shows.
COLORREF StateColour(int state) { return RGB(20 + 25 * state, 200 - 20 * state, 90); }

// The regulator is declared last and so destroyed first, before the pen and pictures it borrows.
struct RegulatorFixture : ::testing::Test {
  RegulatorFixture() {
    highlight.Reset(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    // The bitmaps are made compatible with the screen, because a new memory device context holds a
    // monochrome bitmap and would give pictures without colour.
    fw::ClientDC screen(nullptr);
    for (int state = 0; state < 8; ++state) {
      pictures[state].Reset(CreateCompatibleBitmap(screen.get(), 21, 21));
      fw::MemoryDC memory(screen.get());
      // A bitmap can be selected into only one device context at a time, so this selection lasts
      // for one turn of the loop and is over before the regulator draws.
      fw::SelectGuard select(memory.get(), pictures[state].get());
      fw::Brush brush(CreateSolidBrush(StateColour(state)));
      RECT all{0, 0, 21, 21};
      FillRect(memory.get(), &all, brush.get());
      regulator.knob.knobPictures[state] = pictures[state].get();
    }
    // Slot 1 draws the crosshair, which a test below looks for in white.
    regulator.pens[1] = highlight.get();
    regulator.regulatorIndex = 1;
    host.regulator = &regulator;
    EXPECT_TRUE(regulator.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{20, 20, 166, 166}, host.hwnd(),
                                 IDC_REGULATOR1));
  }
  // The regulator keeps the pointers, so the variables must outlive every key or drag that
  // follows. Both may point to the same variable.
  void Bind(int16_t* x, int16_t* y, bool xActive = true, bool yActive = true) {
    regulator.xValue = x;
    regulator.yValue = y;
    regulator.xActive = xActive;
    regulator.yActive = yActive;
    regulator.PlaceKnob();
    host.Pump();
  }
  // The knob is 21 pixels square, so its centre lies 10 pixels from its left and top edges.
  POINT KnobCentre() const {
    RECT r;
    GetWindowRect(regulator.knob.hwnd(), &r);
    POINT p{r.left, r.top};
    ScreenToClient(regulator.hwnd(), &p);
    return POINT{p.x + 10, p.y + 10};
  }
  POINT KnobCentreOnScreen() const {
    POINT p{10, 10};
    ClientToScreen(regulator.knob.hwnd(), &p);
    return p;
  }
  void Key(WPARAM key) {
    PostMessageA(regulator.knob.hwnd(), WM_KEYDOWN, key, 1);
    host.Pump();
  }
  void Press() {
    PostMessageA(regulator.knob.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    host.Pump();
  }
  // The pointer moved by (dx, dy) from where it is, with the button held.
  void Drag(int dx, int dy) {
    // The message carries 0 as its position, so the movement can only be read from the real
    // pointer, which has to be moved first.
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x + dx, p.y + dy);
    PostMessageA(regulator.knob.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
    host.Pump();
  }
  // Lists the axes reported since the test began, in order. Nothing is cleared, so a later call
  // repeats the earlier entries.
  std::vector<LPARAM> Changes() const {
    std::vector<LPARAM> changes;
    for (const Notice& n : host.notices) {
      EXPECT_EQ(n.wParam, 1u);  // the regulator's index
      changes.push_back(n.lParam);
    }
    return changes;
  }
  ControlHost host;
  fw::Pen highlight;
  fw::Bitmap pictures[8];
  CReg2D regulator;
};

TEST_F(RegulatorFixture, KnobCentresOfAClientOf146Squared) {
  EXPECT_EQ(regulator.geometry.innerLeft, 11);
  EXPECT_EQ(regulator.geometry.innerRight, 134);
  EXPECT_EQ(regulator.geometry.centreX, 73);
  struct Case {
    int16_t value;
    int x, y;
  };
  // The places fit x = 12 + 123 * value / 200 and y = 134 minus the same distance. 150 gives a
  // distance of 92.25, so 104.25 and 41.75, seen as 104 and 42.
  for (Case c : {Case{200, 135, 11}, Case{0, 12, 134}, Case{150, 104, 42}, Case{50, 43, 103}}) {
    int16_t x = c.value, y = c.value;
    Bind(&x, &y);
    EXPECT_EQ(KnobCentre().x, c.x) << c.value;
    EXPECT_EQ(KnobCentre().y, c.y) << c.value;
  }
}

TEST_F(RegulatorFixture, HomeWithOnlyXActiveReportsXOnceAndNothingAtTheCentre) {
  int16_t x = 40, y = 70;
  Bind(&x, &y, true, false);
  Key(VK_HOME);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 70);
  // X is already 100, so the second Home changes nothing and sends no notice.
  Key(VK_HOME);
  EXPECT_EQ(Changes(), (std::vector<LPARAM>{1}));
}

TEST_F(RegulatorFixture, ADragOfFivePixelsGivesFiveAndPutsThePointerBackOnTheKnob) {
  qvtest::HeldLeftButton held(host.hwnd());
  int16_t x = 100, y = 100;
  Bind(&x, &y);
  Press();
  EXPECT_EQ(GetCapture(), regulator.knob.hwnd());
  // One pixel of movement is one step of the value, but five steps move the knob only about three
  // pixels. Without being put back, the pointer would run away from the knob.
  Drag(5, 0);
  EXPECT_EQ(x, 105);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(Changes(), (std::vector<LPARAM>{1}));
  POINT cursor;
  GetCursorPos(&cursor);
  const POINT centre = KnobCentreOnScreen();
  EXPECT_EQ(cursor.x, centre.x);
  EXPECT_EQ(cursor.y, centre.y);
  Drag(0, -3);  // upward is larger
  EXPECT_EQ(y, 103);
  EXPECT_EQ(Changes(), (std::vector<LPARAM>{1, 2}));
}

TEST_F(RegulatorFixture, PastTheEndADragSticksSilentlyUntilThePointerIsBackPastTheAnchor) {
  qvtest::HeldLeftButton held(host.hwnd());
  int16_t x = 198, y = 100;
  Bind(&x, &y);
  Press();
  // 198 + 5 is cut to 200. That is still a change, so it gives the one notice expected below.
  Drag(5, 0);
  EXPECT_EQ(x, 200);
  Drag(5, 0);
  Drag(-3, 0);  // still beyond the anchor
  EXPECT_EQ(x, 200);
  EXPECT_EQ(Changes(), (std::vector<LPARAM>{1}));
  // The pointer was 5 pixels past the anchor, then 2, and is now 1 before it, so the value drops
  // by one to 199.
  Drag(-3, 0);  // one pixel back past it
  EXPECT_EQ(x, 199);
}

TEST_F(RegulatorFixture, OneValueOnBothAxes) {
  qvtest::HeldLeftButton held(host.hwnd());
  int16_t shared = 100;
  Bind(&shared, &shared);
  Press();
  Drag(4, -6);
  // Only the X part counts when both axes share a variable: 100 + 4, with the 6 upward dropped.
  EXPECT_EQ(shared, 104);
  Drag(0, -6);
  // With no X movement the Y part applies: 104 + 6. The 6 dropped before is not made up for.
  EXPECT_EQ(shared, 110);
  EXPECT_EQ(Changes(), (std::vector<LPARAM>{1, 2}));
}

TEST_F(RegulatorFixture, APressBesideTheKnobGrabsItWithoutMovingIt) {
  qvtest::HeldLeftButton held(host.hwnd());
  int16_t x = 150, y = 50;
  Bind(&x, &y);
  const POINT before = KnobCentre();
  // Pressed near the regulator's top left corner, far from the knob. The pointer is brought to the
  // knob, not the knob to the pointer.
  PostMessageA(regulator.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  host.Pump();
  EXPECT_EQ(KnobCentre().x, before.x);
  EXPECT_EQ(KnobCentre().y, before.y);
  EXPECT_EQ(GetCapture(), regulator.knob.hwnd());
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, KnobCentreOnScreen().x);
  EXPECT_EQ(cursor.y, KnobCentreOnScreen().y);
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(RegulatorFixture, AMoveWithoutTheButtonEndsTheCapture) {
  int16_t x = 100, y = 100;
  Bind(&x, &y);
  Press();
  // A wParam of 0 says that no button is down, as when the release was never seen. The drag must
  // end here, and the later move must change nothing.
  PostMessageA(regulator.knob.hwnd(), WM_MOUSEMOVE, 0, 0);
  host.Pump();
  EXPECT_EQ(regulator.knob.dragging, 0u);
  EXPECT_NE(GetCapture(), regulator.knob.hwnd());
  Drag(5, 0);
  EXPECT_EQ(x, 100);
}

TEST_F(RegulatorFixture, EnabledGreenDisabledButtonFaceWithTheStateThreePicture) {
  int16_t x = 100, y = 100;
  Bind(&x, &y, true, false);
  SetFocus(host.hwnd());
  Repaint(regulator.hwnd());
  EXPECT_EQ(qvtest::ClientPixel(regulator.hwnd(), 20, 20), RGB(0x54, 0x9F, 0x54));
  // Column 73 is the centre line, and row 30 lies well above the knob, which covers rows 63 to 83.
  EXPECT_EQ(qvtest::ClientPixel(regulator.hwnd(), 73, 30), RGB(255, 255, 255));  // the crosshair
  EXPECT_EQ(qvtest::ClientPixel(regulator.knob.hwnd(), 3, 3), StateColour(2));  // only X active
  EnableWindow(regulator.hwnd(), FALSE);
  Repaint(regulator.hwnd());
  EXPECT_EQ(qvtest::ClientPixel(regulator.hwnd(), 20, 20), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(qvtest::ClientPixel(regulator.hwnd(), 73, 30), RGB(255, 255, 255));
  EXPECT_EQ(qvtest::ClientPixel(regulator.knob.hwnd(), 3, 3), StateColour(3));
}

// Bind is not called here, so both axes lack a variable. Keys and drags must then be harmless, and
// the knob stays at the centre.
TEST_F(RegulatorFixture, UnboundAxesSendNothing) {
  for (WPARAM key : {VK_HOME, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) Key(key);
  Press();
  Drag(7, -7);
  EXPECT_TRUE(host.notices.empty());
  EXPECT_EQ(KnobCentre().x, 73);
  EXPECT_EQ(KnobCentre().y, 73);
}

}  // namespace
}  // namespace qv
