/*
 * Puts a CGradBtn over a real BUTTON window, drives it with mouse, key and button messages, and
 * checks screen pixels, its fields and the notices its parent received. With pushMode 1 it acts as
 * a push button, with pushMode 0 as a toggle that flips its checkState on a click. The fixture
 * owns the gradients that the buttons borrow, and each test's button is a local that is gone
 * before them. Notices pile up in the host during a test, so click counts are running totals
 * unless a test clears them.
 */
#include "grad_btn.h"

#include <gtest/gtest.h>

#include <memory>

#include "control_host.h"
#include "editor_resources.h"

namespace qv {
namespace {

constexpr int kId = IDC_INITIAL_START;

// At row y the grey gradient is 210 - 3y in every channel, and the yellow one is its top colour
// plus 2y; the expected pixels below come from these sums.
struct ButtonFixture : ::testing::Test {
  ButtonFixture() : grey(1), yellow(1) {
    grey.Create(RGB(0xD2, 0xD2, 0xD2), -3, RECT{0, 0, 1, 32});
    yellow.Create(RGB(0xC0, 0xC0, 0x46), 2, RECT{0, 0, 1, 32});
  }
  // A dialog-style button of client 40 x 32, subclassed and owner-drawn.
  HWND MakeButton(CGradBtn& button, uint32_t pushMode, const char* text = "") {
    // For a child window the menu argument carries the control id, which the parent gets back in
    // the low word of WM_COMMAND.
    HWND handle = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 40, 32, host.hwnd(),
                                  reinterpret_cast<HMENU>(kId), nullptr, nullptr);
    button.Subclass(handle);
    SendMessageA(handle, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    button.pushMode = pushMode;
    // Slot 0 is the face of an unchecked or disabled button. Yellow fills both other slots, so a
    // checked button can't be mistaken for it.
    button.faces[0] = &grey;
    button.faces[1] = &yellow;
    button.faces[2] = &yellow;
    Repaint(handle);
    return handle;
  }
  // Counts the clicks since the notices were last cleared, leaving out any other message the host
  // recorded.
  int Clicks() const {
    int n = 0;
    for (const Notice& notice : host.notices)
      if (notice.message == WM_COMMAND && HIWORD(notice.wParam) == BN_CLICKED) ++n;
    return n;
  }
  // Posts through the queue and pumps it, so the message has been handled when this returns and
  // the next line can check the result.
  void Post(HWND w, UINT message, WPARAM wParam, int x, int y) {
    PostMessageA(w, message, wParam, MAKELPARAM(x, y));
    host.Pump();
  }
  ControlHost host;
  CGradient grey, yellow;
};

TEST_F(ButtonFixture, AGreyPushButtonShowsItsGradientRowsAndKeepsTheRightColumnFace) {
  CGradBtn button;
  HWND handle = MakeButton(button, 1);
  for (int y = 1; y < 31; ++y) {
    const COLORREF c = qvtest::ClientPixel(handle, 4, y);
    // At row 16 this is 210 - 48 = 162, the 0xA2 checked after the loop.
    const int expected = 0xD2 - 3 * y;
    EXPECT_EQ(Red(c), expected) << "row " << y;
    EXPECT_EQ(Green(c), expected) << "row " << y;
    EXPECT_EQ(Blue(c), expected) << "row " << y;
    EXPECT_EQ(qvtest::ClientPixel(handle, 39, y), GetSysColor(COLOR_BTNFACE)) << "row " << y;
  }
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 16), RGB(0xA2, 0xA2, 0xA2));
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 0), RGB(0xD2, 0xD2, 0xD2));  // raised: light top edge
  // The gradient itself would give 210 - 93 = 117 here, so 0x60 shows that the dark bottom edge
  // was drawn over it.
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 31), RGB(0x60, 0x60, 0x60));
}

TEST_F(ButtonFixture, APushButtonIsSunkenWhileHeldAndDraggedOffItIsRaisedAndSendsNoClick) {
  CGradBtn button;
  HWND handle = MakeButton(button, 1);
  Post(handle, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  // The edge is read from the screen, so the button must be painted again after each change of
  // state.
  Repaint(handle);
  EXPECT_EQ(button.pressed, 1u);
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 0), RGB(0x60, 0x60, 0x60));
  Post(handle, WM_MOUSEMOVE, MK_LBUTTON, 100, 100);
  Repaint(handle);
  EXPECT_EQ(button.pressed, 0u);
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 0), RGB(0xD2, 0xD2, 0xD2));
  Post(handle, WM_MOUSEMOVE, MK_LBUTTON, 5, 5);  // back over it: not pressed again
  Post(handle, WM_LBUTTONUP, 0, 5, 5);
  EXPECT_EQ(button.pressed, 0u);
  EXPECT_EQ(Clicks(), 0);
  // A full press and release still clicks, so the abandoned press left nothing behind.
  Post(handle, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Post(handle, WM_LBUTTONUP, 0, 5, 5);
  EXPECT_EQ(Clicks(), 1);
}

// Each way of clicking must flip the state exactly once, and the second click must flip it back.
TEST_F(ButtonFixture, AToggleFlipsOncePerClickBeforeItsOwnerIsTold) {
  struct Way {
    const char* name;
    void (*click)(ButtonFixture&, HWND);
  };
  const Way ways[] = {
      {"mouse", [](ButtonFixture& f, HWND b) {
         f.Post(b, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
         f.Post(b, WM_LBUTTONUP, 0, 5, 5);
       }},
      {"space", [](ButtonFixture& f, HWND b) {
         SetFocus(b);
         f.Post(b, WM_KEYDOWN, VK_SPACE, 0, 0);
         // The key-up lParam says repeat count 1, key previously down (bit 30) and key being
         // released (bit 31), as a real release does.
         PostMessageA(b, WM_KEYUP, VK_SPACE, 0xC0000001);
         f.host.Pump();
       }},
      {"BM_CLICK", [](ButtonFixture& f, HWND b) { SendMessageA(b, BM_CLICK, 0, 0); }},
  };
  for (const Way& way : ways) {
    CGradBtn button;
    HWND handle = MakeButton(button, 0);
    // Starts the count afresh for each way, so the totals of 1 and 2 below belong to this button
    // alone.
    host.notices.clear();
    way.click(*this, handle);
    EXPECT_EQ(button.checkState, 1u) << way.name;
    ASSERT_EQ(Clicks(), 1) << way.name;
    // The state noted with the click is already the new one, so an owner that reads it while
    // handling the click sees 1, not 0.
    EXPECT_EQ(host.notices.back().checkStateThen, 1u) << way.name;
    way.click(*this, handle);
    EXPECT_EQ(button.checkState, 0u) << way.name;
    EXPECT_EQ(Clicks(), 2) << way.name;
    // The window goes while its CGradBtn still exists, and leaves the place free for the next
    // button.
    DestroyWindow(handle);
  }
}

TEST_F(ButtonFixture, AToggleDraggedOffAndReleasedOutsideChangesNothing) {
  CGradBtn button;
  HWND handle = MakeButton(button, 0);
  Post(handle, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Post(handle, WM_MOUSEMOVE, MK_LBUTTON, 100, 100);
  Post(handle, WM_LBUTTONUP, 0, 100, 100);
  EXPECT_EQ(button.checkState, 0u);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonFixture, ACheckedToggleIsYellowAndSunkenButDisabledIsFaceZeroRaisedWithAGreyCaption) {
  CGradBtn button;
  HWND handle = MakeButton(button, 0, "i");
  SendMessageA(handle, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(handle, BM_GETCHECK, 0, 0), BST_CHECKED);
  Repaint(handle);
  // Row 16 of the yellow gradient: 2 * 16 = 32 added to each channel.
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 16), RGB(0xC0 + 32, 0xC0 + 32, 0x46 + 32));
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 0), RGB(0x60, 0x60, 0x60));
  EnableWindow(handle, FALSE);
  Repaint(handle);
  // The button is still checked, but being disabled wins: the face is grey again and the edge
  // raised.
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 16), RGB(0xA2, 0xA2, 0xA2));
  EXPECT_EQ(qvtest::ClientPixel(handle, 4, 0), RGB(0xD2, 0xD2, 0xD2));
  // Between the edges the grey gradient gets no darker than 210 - 90 = 120, so pixels of 32 or 0
  // can only come from the caption.
  int caption = 0, black = 0;
  for (int y = 1; y < 31; ++y)
    for (int x = 1; x < 38; ++x) {
      const COLORREF c = qvtest::ClientPixel(handle, x, y);
      caption += c == RGB(32, 32, 32);
      black += c == RGB(0, 0, 0);
    }
  EXPECT_GT(caption, 0);
  EXPECT_EQ(black, 0);
}

TEST_F(ButtonFixture, AButtonLentNoFacesPaintsThePlainFaceAndItsCaption) {
  CGradBtn button;
  HWND handle = CreateWindowExA(0, "BUTTON", "88", WS_CHILD | WS_VISIBLE, 10, 10, 40, 32, host.hwnd(), nullptr,
                                nullptr, nullptr);
  button.Subclass(handle);
  SendMessageA(handle, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  button.pushMode = 1;
  Repaint(handle);
  EXPECT_EQ(qvtest::ClientPixel(handle, 2, 16), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(qvtest::ClientPixel(handle, 2, 1), GetSysColor(COLOR_BTNFACE));
  int black = 0;
  // Row 16 is half way down and cuts through the digits, so some of its pixels must be in the
  // black text colour.
  for (int x = 1; x < 38; ++x) black += qvtest::ClientPixel(handle, x, 16) == RGB(0, 0, 0);
  EXPECT_GT(black, 0);
}

TEST_F(ButtonFixture, ValuesAreTheCaptionNotTheWindowText) {
  CGradBtn button;
  HWND handle = MakeButton(button, 1, "del");
  EXPECT_EQ(button.caption, "del");  // the template text until a value is set
  button.SetValue(-5);
  EXPECT_EQ(button.caption, "-5");
  char text[16] = {};
  GetWindowTextA(handle, text, sizeof text);
  EXPECT_STREQ(text, "del");
  struct Case {
    const char* caption;
    int value;
  };
  // Reading takes the leading number, after any blanks, and ignores the rest. Text without a
  // number gives 0 and still reports success, so a caller can't tell "ab" from "0".
  for (const Case& c : {Case{"12ab", 12}, Case{"ab", 0}, Case{" -7", -7}, Case{"", 0}}) {
    button.caption = c.caption;
    // Starts at a value that is not expected back, so the check proves that GetValue wrote it.
    int success = -1;
    EXPECT_EQ(button.GetValue(&success), c.value) << c.caption;
    EXPECT_EQ(success, 1) << c.caption;
  }
}

}  // namespace
}  // namespace qv
