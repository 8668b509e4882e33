/*
 * Drives a CSlider with a range of 0 to 200 and checks its value, the place of its thumb, its
 * pixels and the notices to its parent. The thumb is a window of its own: keys and drags go to it,
 * and the slider hands over the focus and presses it receives. A change made by the user sends
 * WM_HSCROLL, while SetValue moves the thumb silently. Pens and thumb pictures have colours of
 * their own, so one pixel tells which part was drawn and in which state.
 */
#include "slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "control_host.h"
#include "editor_resources.h"
#include "gdi_object.h"

namespace qv {
namespace {

constexpr COLORREF kDark = RGB(0, 0, 128), kHighlight = RGB(255, 255, 255), kShadow = RGB(128, 0, 0);
// The test's own thumb pictures: normal red, focused green, disabled blue.
constexpr COLORREF kNormal = RGB(255, 0, 0), kFocused = RGB(0, 255, 0), kDisabled = RGB(0, 0, 255);
constexpr int kHeight = 30;

// The pens come before the slider, which borrows their handles, so they are destroyed after it.
struct SliderFixture : ::testing::Test {
  // The slider is given the test program's own module, so the thumb pictures come from there and
  // have the three plain colours above.
  SliderFixture() : slider(GetModuleHandleA(nullptr)) {
    pens[0].Reset(CreatePen(PS_SOLID, 1, kDark));
    pens[1].Reset(CreatePen(PS_SOLID, 1, kHighlight));
    pens[2].Reset(CreatePen(PS_SOLID, 1, kShadow));
    for (int i = 0; i < 3; ++i) slider.scalePens[i] = pens[i].get();
    EXPECT_TRUE(
        slider.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{20, 20, 260, 20 + kHeight}, host.hwnd(), IDC_SLIDER));
    slider.SetRange(0, 200);
  }
  POINT ThumbPlace() const {
    RECT r;
    GetWindowRect(slider.thumb.hwnd(), &r);
    POINT p{r.left, r.top};
    ScreenToClient(slider.hwnd(), &p);
    return p;
  }
  // On the bottom edge once placed.
  int ThumbLeft() const {
    // The thumb is 12 pixels high, so on the bottom edge its top is at 30 - 12 = 18.
    EXPECT_EQ(ThumbPlace().y, kHeight - 12);
    return ThumbPlace().x;
  }
  void Key(WPARAM key) {
    PostMessageA(slider.thumb.hwnd(), WM_KEYDOWN, key, 1);
    host.Pump();
  }
  // Counts exact matches; right and bottom are not included.
  int Pixels(COLORREF colour, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += qvtest::ClientPixel(slider.hwnd(), x, y) == colour;
    return n;
  }
  // Smoothed text is blended with the background and may hold no pixel of the exact colour, so
  // labels are judged by their lowest red value.
  int DarkestRed(int left, int top, int right, int bottom) const {
    int darkest = 255;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) darkest = std::min(darkest, Red(qvtest::ClientPixel(slider.hwnd(), x, y)));
    return darkest;
  }
  ControlHost host;
  fw::Pen pens[3];
  CSlider slider;
};

TEST_F(SliderFixture, TheFirstSetValueMovesTheThumbAndValuesPlaceIt) {
  // Until a value is set, the slider reports 1000, outside its range, and the thumb waits in the
  // top left corner.
  EXPECT_EQ(slider.GetValue(), 1000);
  EXPECT_EQ(ThumbPlace().x, 0);
  EXPECT_EQ(ThumbPlace().y, 0);
  struct Case {
    int value, left;
  };
  // The slider is 240 wide and the thumb 24, which leaves 216 pixels for 200 steps: 100 gives 108,
  // and 1 gives 1.08, cut to 1.
  for (const Case& c : {Case{100, 108}, Case{1, 1}, Case{200, 216}}) {
    slider.SetValue(c.value);
    EXPECT_EQ(slider.GetValue(), c.value);
    EXPECT_EQ(ThumbLeft(), c.left) << c.value;
  }
  EXPECT_TRUE(host.notices.empty());  // SetValue tells nobody
}

// At 28 the thumb (30..54) covers no tick.
constexpr int kBetweenTicks = 28;

TEST_F(SliderFixture, TicksLabelsGrooveAndThumbWhenEnabled) {
  slider.SetValue(kBetweenTicks);
  SetFocus(host.hwnd());
  Repaint(slider.hwnd());
  // The five ticks are 216 / 4 = 54 pixels apart. The thumb would hide any tick it stood on, hence
  // the value chosen above.
  for (int x : {11, 65, 119, 173, 227}) EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), x, kHeight - 11), kDark) << x;
  EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), 11, kHeight - 16), kDark);   // long
  EXPECT_NE(qvtest::ClientPixel(slider.hwnd(), 65, kHeight - 16), kDark);   // short
  // Column 100 lies between two ticks and away from the thumb, so these three rows show the groove
  // alone.
  EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), 100, kHeight - 7), kDark);    // the groove's middle
  EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), 100, kHeight - 8), kShadow);
  EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), 100, kHeight - 6), kHighlight);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(Pixels(text, 216, 0, 240, kHeight - 18), 0);  // "200"
  // The stretch left of the last label must be empty, which shows that "200" was not drawn too far
  // to the left.
  EXPECT_EQ(Pixels(text, 150, 0, 216, kHeight - 18), 0);
  EXPECT_LT(DarkestRed(0, 0, 24, kHeight - 18), Red(GetSysColor(COLOR_BTNSHADOW)));  // "0", in the text colour
  EXPECT_EQ(qvtest::ClientPixel(slider.thumb.hwnd(), 3, 3), kNormal);
  SetFocus(slider.hwnd());  // passes the focus to the thumb
  host.Pump();
  EXPECT_EQ(GetFocus(), slider.thumb.hwnd());
  EXPECT_EQ(qvtest::ClientPixel(slider.thumb.hwnd(), 3, 3), kFocused);
}

TEST_F(SliderFixture, KeysNotifyOnlyWhenTheyChangeTheValue) {
  slider.SetValue(40);
  Key(VK_HOME);
  // Home goes to the middle of the range, not to its start.
  EXPECT_EQ(slider.GetValue(), 100);
  Key(VK_HOME);
  ASSERT_EQ(host.notices.size(), 1u);
  EXPECT_EQ(host.notices[0].message, UINT(WM_HSCROLL));
  // The position field is 0, so the parent must ask the slider for its value; lParam tells which
  // slider sent the notice.
  EXPECT_EQ(host.notices[0].wParam, MAKEWPARAM(SB_THUMBTRACK, 0));
  EXPECT_EQ(host.notices[0].lParam, reinterpret_cast<LPARAM>(slider.hwnd()));
  host.notices.clear();
  // Left at 0, then Right and Up at 200, leave the value where it is, so none of them may send a
  // notice.
  slider.SetValue(0);
  Key(VK_LEFT);
  slider.SetValue(200);
  Key(VK_RIGHT);
  Key(VK_UP);
  EXPECT_TRUE(host.notices.empty());
  Key(VK_LEFT);
  EXPECT_EQ(slider.GetValue(), 199);
  // 199 * 216 / 200 = 214.92, with the fraction cut off.
  EXPECT_EQ(ThumbLeft(), 214);
}

TEST_F(SliderFixture, ADragOfTwentyPixelsGivesTwentyAndStopsAtTheEnds) {
  qvtest::HeldLeftButton held(host.hwnd());
  slider.SetValue(100);
  PostMessageA(slider.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // beside the thumb: grabs it
  host.Pump();
  EXPECT_EQ(ThumbLeft(), 108);
  EXPECT_EQ(GetCapture(), slider.thumb.hwnd());
  POINT p;
  GetCursorPos(&p);
  SetCursorPos(p.x + 20, p.y);
  PostMessageA(slider.thumb.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
  host.Pump();
  // One pixel of pointer movement is one step, although the thumb itself moves 1.08 pixels per
  // step.
  EXPECT_EQ(slider.GetValue(), 120);
  EXPECT_EQ(host.notices.size(), 1u);
  GetCursorPos(&p);
  // The middle of the 24 x 12 thumb. The pointer is put back there after a step, so the next drag
  // is measured from it.
  POINT centre{12, 6};
  ClientToScreen(slider.thumb.hwnd(), &centre);
  EXPECT_EQ(p.x, centre.x);
  // 120 + 150 would be 270; the value stops at the end of the range.
  SetCursorPos(p.x + 150, p.y);
  PostMessageA(slider.thumb.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, 0);
  host.Pump();
  EXPECT_EQ(slider.GetValue(), 200);
  PostMessageA(slider.thumb.hwnd(), WM_LBUTTONUP, 0, 0);
  host.Pump();
  EXPECT_NE(GetCapture(), slider.thumb.hwnd());
}

TEST_F(SliderFixture, DisabledShowsNoMiddleLineShadowTicksEmbossedLabelsAndTheDisabledThumb) {
  slider.SetValue(kBetweenTicks);
  // The thumb has the focus when the slider is disabled, yet it must show the disabled picture,
  // not the focused one.
  SetFocus(slider.thumb.hwnd());
  slider.Enable(false);
  Repaint(slider.hwnd());
  EXPECT_NE(qvtest::ClientPixel(slider.hwnd(), 100, kHeight - 7), kDark);
  for (int x : {11, 65, 119, 173, 227}) EXPECT_EQ(qvtest::ClientPixel(slider.hwnd(), x, kHeight - 11), kShadow) << x;
  // The small scale font is smoothed: the shadow copy's darkest pixels stay
  // as light as the shadow colour, the highlight copy shows beside it.
  EXPECT_GT(Pixels(GetSysColor(COLOR_3DHIGHLIGHT), 0, 0, 25, kHeight - 17), 0);
  const int darkest = DarkestRed(0, 0, 24, kHeight - 18);
  // The darkest pixel must lie between the shadow colour and the plain face: a label is there, but
  // not in the normal text colour.
  EXPECT_GE(darkest, Red(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_LT(darkest, Red(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(qvtest::ClientPixel(slider.thumb.hwnd(), 3, 3), kDisabled);
}

}  // namespace
}  // namespace qv
