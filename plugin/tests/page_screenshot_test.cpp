// The whole page on the Xvfb screen, opened on Latin\Rumba by a loaded
// state and then switched to Latin\Bossa in the style list; kept as a
// screenshot and checked by colour class at points clear of text.
#include "open_page.h"
#include "reg2d.h"

namespace qv {
namespace {

using PageScreenshot = OpenPage;

bool Grey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }
bool Green(COLORREF c) { return GetGValue(c) - GetRValue(c) == 0x4B && GetRValue(c) == GetBValue(c); }

TEST_F(PageScreenshot, BossaPickedAfterRumba) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Pick(IDC_STYLE, "Bossa");  // Wheel unused; expression and modulation kept
  SetForegroundWindow(frame->hwnd());
  RedrawWindow(frame->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump(200);
  ASSERT_TRUE(qvtest::SaveScreenshot(frame->hwnd(), "property_page"));

  // A button's face near its top-left corner, inside the frame.
  auto face = [&](int id) { return qvtest::ClientPixel(Item(id), 3, 3); };
  for (int id = 1065; id <= 1071; ++id) EXPECT_TRUE(Grey(face(id))) << id;
  for (int id : {1004, 1005, 1006, 1007, 1009, 1010, 1020, 1021, 1022, 1023, 1025, 1055, 1057, 1059})
    EXPECT_TRUE(Green(face(id))) << id << " " << std::hex << face(id);
  for (int id : {1056, 1058}) EXPECT_TRUE(Grey(face(id))) << id;  // kept: grey
  for (int id : {1008, 1024, 1069}) {
    EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Grey(face(id))) << id;
  }
  for (int id = 1105; id <= 1118; ++id) {
    const bool dark = id == 1106 || id == 1108 || id == 1110 || id == 1112 || id == 1115 || id == 1117;
    EXPECT_EQ(qvtest::ClientPixel(Item(id), 2, 2), dark ? RGB(0x4B, 0xD7, 0x4B) : RGB(0xAF, 0xFF, 0xAF)) << id;
  }
  for (int id : {IDC_REGULATOR0, IDC_REGULATOR1}) {
    const CReg2D* regulator = Object<CReg2D>(Item(id));
    ASSERT_NE(regulator, nullptr);
    const int x = regulator->geometry.innerLeft + 3, y = regulator->geometry.innerTop + 3;
    EXPECT_EQ(qvtest::ClientPixel(Item(id), x, y), RGB(0x54, 0x9F, 0x54)) << id;
  }
}

}  // namespace
}  // namespace qv
