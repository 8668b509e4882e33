// What the page draws when the system asks it to draw one of its value
// buttons (WM_DRAWITEM, as a press or a focus change makes it ask).
#include "open_page.h"

namespace qv {
namespace {

using PageDrawing = OpenPage;

// A 32-bit picture of a button's size in a memory context of its own.
class Picture {
 public:
  explicit Picture(RECT area) : area_(area) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc, bitmap_);
    FillRect(dc, &area_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Picture() {
    SelectObject(dc, previous_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The black pixels inside the frame's two pixels.
  std::vector<std::pair<int, int>> Ink() const {
    GdiFlush();
    std::vector<std::pair<int, int>> ink;
    for (int y = 2; y < area_.bottom - 2; ++y)
      for (int x = 2; x < area_.right - 2; ++x)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ink.emplace_back(x, y);
    return ink;
  }
  HDC dc;

 private:
  RECT area_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

TEST_F(PageDrawing, AValueButtonIsDrawnWithTheNumberItShowsNotItsWindowText) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Click(DepthButton(FeatureVelocity));
  Type("150");
  Key(VK_RETURN, Editor());
  Click(InitialButton(InitialVelocity));  // its window text stays "80"
  SendMessageA(Editor(), EM_SETSEL, 0, -1);
  Type("12");
  Key(VK_RETURN, Editor());
  struct Case {
    int id;
    const char* shown;
  };
  for (const Case& c : {Case{DepthButton(FeatureVelocity), "150"}, Case{InitialButton(InitialVelocity), "12"},
                        Case{RandomButton(FeatureStartTime), "20"}}) {
    RECT area;
    GetClientRect(Item(c.id), &area);
    Picture drawn(area), text(area);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(c.id);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = Item(c.id);
    item.hDC = drawn.dc;
    item.rcItem = area;
    EXPECT_TRUE(SendMessageA(window, WM_DRAWITEM, WPARAM(c.id), LPARAM(&item))) << c.id;
    SetBkMode(text.dc, TRANSPARENT);
    DrawTextA(text.dc, c.shown, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_FALSE(text.Ink().empty()) << c.id;
    EXPECT_EQ(drawn.Ink(), text.Ink()) << c.id;
  }
}

}  // namespace
}  // namespace qv
