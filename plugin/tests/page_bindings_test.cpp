// The regulators, the axis lists and the slider on the page, dragged with
// the pointer on the Xvfb screen.
#include "open_page.h"
#include "reg2d.h"

namespace qv {
namespace {

using PageBindings = OpenPage;

// Thirty pixels to the right bring Durations to 130, while Velocity on the unmoved Y axis keeps
// 100.
TEST_F(PageBindings, ADragOnXRaisesTheRowsAmountAndCaptionAndMarks) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));  // regulator 0: Durations on X, Velocity on Y
  Drag(IDC_REGULATOR0, 30, 0);
  const FilterState state = Saved();
  EXPECT_EQ(state.amounts.pairs[FeatureDurations].amount, 130);
  EXPECT_EQ(state.amounts.pairs[FeatureVelocity].amount, 100);
  EXPECT_EQ(Caption(DepthButton(FeatureDurations)), "130");
  EXPECT_EQ(Marks(), 1u);  // one move, one mark
  // The page's own flag is still set here, although Saved has already cleared the filter's.
  EXPECT_EQ(page->IsPageDirty(), S_OK);
}

// Velocity is the upright axis of regulator 0 and the level axis of regulator 1. Dragging the
// first knob up by 20, a negative dy, raises the amount to 120, so the second knob must move right
// without changing height.
TEST_F(PageBindings, BothRegulatorsOnVelocityADragOfOneMovesTheOthersKnob) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Pick(IDC_AXIS_R1X, 2);  // Velocity, as regulator 0's Y
  const POINT before = KnobCentre(IDC_REGULATOR1);
  Drag(IDC_REGULATOR0, 0, -20);
  EXPECT_EQ(Saved().amounts.pairs[FeatureVelocity].amount, 120);
  EXPECT_EQ(Caption(DepthButton(FeatureVelocity)), "120");
  const POINT after = KnobCentre(IDC_REGULATOR1);
  // Five pixels of margin require a visible move without fixing its exact length.
  EXPECT_GT(after.x, before.x + 5);
  EXPECT_EQ(after.y, before.y);
}

// The regulator is read in place, so one pointer shows its active flags before and after each
// action. Muting Velocity switches off Y alone; choosing Wheel, which is not muted, switches Y on
// again.
TEST_F(PageBindings, MutingARowMakesItsAxisInactiveAtOnceAndAnAxisListOnlyStores) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  const CReg2D* regulator = Object<CReg2D>(Item(IDC_REGULATOR0));
  ASSERT_NE(regulator, nullptr);
  EXPECT_EQ(regulator->yActive, 1u);
  Click(MuteToggle(FeatureVelocity));  // regulator 0's Y
  EXPECT_EQ(regulator->yActive, 0u);
  EXPECT_EQ(regulator->xActive, 1u);
  EXPECT_EQ(Saved().muteFlags[FeatureVelocity], 1u);
  EXPECT_EQ(Marks(), 0u);
  Pick(IDC_AXIS_R0Y, "Wheel");
  // Index 1 is regulator 0's Y axis, and Wheel is stored as row 4.
  EXPECT_EQ(Saved().regulatorAxes[1], 4u);
  EXPECT_EQ(regulator->yActive, 1u);
  EXPECT_EQ(Marks(), 0u);
  EXPECT_EQ(FilterDirty(), S_FALSE);
}

TEST_F(PageBindings, TheSliderSetsPairSevenAndItsDepthButton) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Drag(IDC_SLIDER, 20, 0);
  EXPECT_EQ(Saved().amounts.pairs[FeatureVariable].amount, 120);
  EXPECT_EQ(Caption(DepthButton(FeatureVariable)), "120");
  EXPECT_EQ(SliderValue(), 120);
  EXPECT_EQ(Marks(), 1u);  // one move, one mark
}

// Both cases save an amount of 150 and find the slider disabled. Loud shows 100 in its place,
// while Rumba with the row muted still shows 150.
TEST_F(PageBindings, ADisabledSliderShowsAHundredWithoutTheFeatureAndTheAmountWhenMuted) {
  struct Case {
    const char* style;
    uint32_t muted;
    int32_t shown;
  };
  for (const Case& c : {Case{"Loud", 0, 100}, Case{"Rumba", 1, 150}}) {
    PageSettings settings;
    settings.amounts.pairs[FeatureVariable].amount = 150;
    settings.muteFlags[FeatureVariable] = c.muted;
    // The second round closes the page, loads its own state and opens the page again, so nothing
    // carries over from the first.
    ASSERT_NO_FATAL_FAILURE(Open("Latin", c.style, settings));
    EXPECT_FALSE(IsWindowEnabled(Slider())) << c.style;
    EXPECT_EQ(SliderValue(), c.shown) << c.style;
  }
}

}  // namespace
}  // namespace qv
