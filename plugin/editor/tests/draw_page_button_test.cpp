/*
 * Draws owner-drawn buttons into a 40 x 32 memory bitmap and checks the pixels that result. A test
 * makes its buttons with MakeButton, sets their state fields and hands them to Draw, which refills
 * the bitmap, calls DrawPageButton and returns a copy of the picture. At, Inside and InkBox then
 * look up single pixels or the extent of the caption in that copy. The gradients, pens, device
 * context and hidden parent window belong to the fixture, which googletest builds afresh for each
 * test.
 */
#include "draw_page_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor_resources.h"
#include "gdi_object.h"

namespace qv {
namespace {

constexpr int kWidth = 40, kHeight = 32;
constexpr COLORREF kBackground = RGB(0xFF, 0x00, 0xFF);

struct DrawFixture : ::testing::Test {
  DrawFixture() : grey(1), green(1) {
    grey.Create(RGB(0xD2, 0xD2, 0xD2), -3, RECT{0, 0, 1, 32});
    green.Create(RGB(0xB4, 0xFF, 0xB4), -3, RECT{0, 0, 1, 32});
    parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    // 32 bits a pixel keep each colour exact, so the tests can compare pixels for equality.
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    picture.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    dc = CreateCompatibleDC(nullptr);
    previousPicture = SelectObject(dc, picture.get());
  }
  ~DrawFixture() override {
    // The bitmap has to leave the context here: picture deletes it when the members are destroyed,
    // after this body has run.
    SelectObject(dc, previousPicture);
    DeleteDC(dc);
    DestroyWindow(parent);
  }
  // A push button (pushMode 1) or a toggle of the page, with the page's faces.
  void MakeButton(CGradBtn &button, uint32_t pushMode, const char *windowText) {
    HWND handle = CreateWindowExA(0, "BUTTON", windowText, WS_CHILD | BS_OWNERDRAW, 0, 0, kWidth, kHeight, parent,
                                  reinterpret_cast<HMENU>(IDC_DEPTH_START), nullptr, nullptr);
    button.Subclass(handle);
    button.pushMode = pushMode;
    // Faces 1 and 2 share one gradient, so the tests can tell grey from green but not face 1 from
    // face 2.
    button.faces[0] = &grey;
    button.faces[1] = &green;
    button.faces[2] = &green;
  }
  std::vector<COLORREF> Draw(const CGradBtn &button) {
    RECT all{0, 0, kWidth, kHeight};
    fw::Brush fill(CreateSolidBrush(kBackground));
    FillRect(dc, &all, fill.get());
    // itemState stays zero, so a pressed or disabled look can only come from the button object and
    // its window.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDC_DEPTH_START;
    item.hwndItem = button.hwnd();
    item.hDC = dc;
    item.rcItem = all;
    DrawPageButton(item, button, pens);
    // GDI may batch its calls; the flush completes them before the pixels are read.
    GdiFlush();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  }
  // Matches the row-by-row order in which Draw stores pixels: (5, 1) is element 1 * 40 + 5 = 45.
  // The coordinates are not checked against the size.
  static COLORREF At(const std::vector<COLORREF> &p, int x, int y) { return p[y * kWidth + x]; }
  // Pixels of one colour inside the face (clear of the frames).
  static std::vector<POINT> Inside(const std::vector<COLORREF> &p, COLORREF colour) {
    // The loops cover x 2 to 36 and y 2 to 28. An embossed caption uses the same system colours as
    // the frame lines, so those lines must stay out of the search.
    std::vector<POINT> found;
    for (int y = 2; y < kHeight - 3; ++y)
      for (int x = 2; x < kWidth - 3; ++x)
        if (At(p, x, y) == colour) found.push_back(POINT{x, y});
    return found;
  }

  CGradient grey, green;
  fw::Pen darkShadow{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW))};
  fw::Pen highlight{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT))};
  fw::Pen shadow{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))};
  fw::Pen face{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE))};
  // Holds bare handles of the four pens, so it has to be declared after them.
  ButtonPens pens{darkShadow.get(), highlight.get(), shadow.get(), face.get()};
  HWND parent;
  fw::Bitmap picture;
  HDC dc;
  HGDIOBJ previousPicture;
};

struct EdgePixel {
  int x, y;
  int colourIndex;  // a system colour
};

TEST_F(DrawFixture, TheFourPensRaisedAndPressed) {
  CGradBtn button;
  MakeButton(button, 1, "");
  button.caption = "";
  // Item 40 x 32: the outer frame on columns 0 and 39 and rows 0 and 31, the
  // inner one on column 38 and row 30 (and column 1 and row 1 when pressed).
  const EdgePixel raised[] = {{5, kHeight - 1, COLOR_3DDKSHADOW}, {39, 5, COLOR_3DDKSHADOW},
                              {39, 0, COLOR_3DDKSHADOW},          {0, 5, COLOR_3DHIGHLIGHT},
                              {5, 0, COLOR_3DHIGHLIGHT},          {0, kHeight - 2, COLOR_3DHIGHLIGHT},
                              {5, kHeight - 2, COLOR_BTNSHADOW},  {38, 5, COLOR_BTNSHADOW}};
  const EdgePixel pressed[] = {{5, kHeight - 1, COLOR_3DHIGHLIGHT},
                               {39, 5, COLOR_3DHIGHLIGHT},
                               {0, 5, COLOR_3DDKSHADOW},
                               {5, 0, COLOR_3DDKSHADOW},
                               {5, kHeight - 2, COLOR_BTNFACE},
                               {38, 5, COLOR_BTNFACE},
                               {1, 5, COLOR_BTNSHADOW},
                               {5, 1, COLOR_BTNSHADOW}};
  // Two entries settle who owns a shared pixel: (39, 0) goes to the dark right edge rather than
  // the light top one, and (0, 30) to the light left edge rather than the inner bottom line.
  std::vector<COLORREF> p = Draw(button);
  for (const EdgePixel &e : raised) EXPECT_EQ(At(p, e.x, e.y), GetSysColor(e.colourIndex)) << e.x << "," << e.y;
  button.pressed = 1;
  p = Draw(button);
  for (const EdgePixel &e : pressed) EXPECT_EQ(At(p, e.x, e.y), GetSysColor(e.colourIndex)) << e.x << "," << e.y;
}

// Positive on the green face (0xFF - 0xB4 = 75 for its base colour) and zero on a pure grey, so
// the test need not know the exact shade at the sampled row.
int GreenOverRed(COLORREF c) { return GetGValue(c) - GetRValue(c); }

TEST_F(DrawFixture, FacesByStateEnabledAndDisabled) {
  struct Case {
    uint32_t pushMode, faceIndex, pressed, checkState;
    bool enabled, greenFace;
  };
  // Push: its face index, face 1 while pressed. Toggle: face 1 while checked.
  // Disabled: face 0 whatever the state.
  for (const Case &c : {Case{1, 0, 0, 0, true, false}, Case{1, 2, 0, 0, true, true}, Case{1, 0, 1, 0, true, true},
                        Case{1, 2, 0, 0, false, false}, Case{1, 2, 1, 0, false, false}, Case{0, 0, 0, 0, true, false},
                        Case{0, 0, 0, 1, true, true}, Case{0, 0, 0, 1, false, false}}) {
    CGradBtn button;
    MakeButton(button, c.pushMode, "");
    button.faceIndex = c.faceIndex;
    button.pressed = c.pressed;
    button.checkState = c.checkState;
    EnableWindow(button.hwnd(), c.enabled);
    // With no window text there is no caption ink at the centre, so this pixel is the bare face.
    const COLORREF centre = At(Draw(button), 20, 16);
    EXPECT_EQ(GreenOverRed(centre) > 0, c.greenFace) << c.pushMode << c.faceIndex << c.pressed << c.checkState;
    EXPECT_EQ(GetRValue(centre), GetBValue(centre));
    DestroyWindow(button.hwnd());
  }
}

// The bounding box of the caption's black pixels.
RECT InkBox(const std::vector<POINT> &ink) {
  // Starts inside out, so the first point sets all four sides; without points it stays that way.
  // Right and bottom are the last inked column and row, not one past them.
  RECT box{1000, 1000, -1, -1};
  for (POINT p : ink) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

TEST_F(DrawFixture, TheOwnCaptionElseTheWindowTextOnePixelDownAndRightWhenPressed) {
  CGradBtn depth, fromText, stale, fresh, none;
  MakeButton(depth, 1, "");  // a depth button: no window text
  depth.caption = "150";
  MakeButton(fromText, 1, "150");
  MakeButton(stale, 1,
             "80");  // a start value edited after its window text was set
  stale.caption = "90";
  MakeButton(fresh, 1, "");
  fresh.caption = "90";
  MakeButton(none, 1, "");
  const std::vector<COLORREF> depthPixels = Draw(depth);
  EXPECT_FALSE(Inside(depthPixels, RGB(0, 0, 0)).empty());
  EXPECT_EQ(depthPixels, Draw(fromText));
  // The window text "80" must leave no trace: the picture has to equal that of a button which
  // never had one.
  EXPECT_EQ(Draw(stale), Draw(fresh));
  EXPECT_TRUE(Inside(Draw(none), RGB(0, 0, 0)).empty());

  const RECT up = InkBox(Inside(depthPixels, RGB(0, 0, 0)));
  depth.pressed = 1;
  const RECT down = InkBox(Inside(Draw(depth), RGB(0, 0, 0)));
  EXPECT_EQ(down.left, up.left + 1);
  EXPECT_EQ(down.top, up.top + 1);
  EXPECT_EQ(down.right, up.right + 1);
  EXPECT_EQ(down.bottom, up.bottom + 1);
}

TEST_F(DrawFixture, ADisabledCaptionIsEmbossedAndTheContextIsPutBack) {
  CGradBtn button;
  MakeButton(button, 1, "");
  button.caption = "88";
  button.faceIndex = 2;
  EnableWindow(button.hwnd(), FALSE);
  // The context gets values of the test's own before drawing, so a pen, colour or mode left behind
  // by the drawing would show in the last three checks.
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, OPAQUE);
  const std::vector<COLORREF> p = Draw(button);
  const std::vector<POINT> light = Inside(p, GetSysColor(COLOR_3DHIGHLIGHT));
  const std::vector<POINT> dark = Inside(p, GetSysColor(COLOR_BTNSHADOW));
  ASSERT_FALSE(light.empty());
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(Inside(p, RGB(0, 0, 0)).empty());
  const RECT lightBox = InkBox(light), darkBox = InkBox(dark);
  // Only the right and bottom sides are compared: the light copy lies one pixel down and right, so
  // its far edges stick out, while its left and top could be covered by the dark copy.
  EXPECT_EQ(lightBox.right, darkBox.right + 1);
  EXPECT_EQ(lightBox.bottom, darkBox.bottom + 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
}

}  // namespace
}  // namespace qv
