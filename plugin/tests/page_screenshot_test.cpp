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
  for (int id = MuteToggle(FeatureStartTime); id <= MuteToggle(FeatureVariable); ++id)
    EXPECT_TRUE(Grey(face(id))) << id;
  for (int id : {DepthButton(FeatureStartTime), DepthButton(FeatureDurations), DepthButton(FeatureVelocity),
                 DepthButton(FeatureExpression), DepthButton(FeatureModulation), DepthButton(FeatureVariable),
                 RandomButton(FeatureStartTime), RandomButton(FeatureDurations), RandomButton(FeatureVelocity),
                 RandomButton(FeatureExpression), RandomButton(FeatureModulation), InitialButton(InitialVelocity),
                 InitialButton(InitialWheel), InitialButton(InitialPan)})
    EXPECT_TRUE(Green(face(id))) << id << " " << std::hex << face(id);
  for (int id : {InitialButton(InitialExpression), InitialButton(InitialModulation)})
    EXPECT_TRUE(Grey(face(id))) << id;  // kept: grey
  for (int id : {DepthButton(FeatureWheel), RandomButton(FeatureWheel), MuteToggle(FeatureWheel)}) {
    EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Grey(face(id))) << id;
  }
  for (int id = IDC_REQ_TEMPO; id <= IDC_TEST_EXAMPLE; ++id) {
    const bool dark = id == IDC_REQ_DURATIONS || id == IDC_REQ_EXPRESSION || id == IDC_REQ_PHRASE_MARK ||
                      id == IDC_REQ_TIME_BASE || id == IDC_ACT_SOLO_TRANSF || id == IDC_ACT_NOTES_DEC;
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
