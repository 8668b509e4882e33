// Category and style picks on the page, readable or not.
#include "open_page.h"
#include "style_name_field.h"

namespace qv {
namespace {

using PagePicks = OpenPage;

// The opened state differs from Rumba's result, so what the pick writes and what it leaves can be
// told apart. Pairs start at (150, 5) and mutes at 1; afterwards tempo to modulation hold (100,
// 20), and only tempo's mute stays 1.
TEST_F(PagePicks, AGoodPickTakesTheStylesValuesMarksTwiceAndEnablesOk) {
  PageSettings settings;
  for (FeaturePair& pair : settings.amounts.pairs) pair = {150, 5};
  for (uint32_t& mute : settings.muteFlags) mute = 1;
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Bossa", settings));
  qvtest::MessageBoxCatcher catcher;
  Pick(IDC_STYLE, "Rumba");
  EXPECT_TRUE(catcher.boxes().empty());
  const FilterState state = Saved();
  EXPECT_EQ(StyleNameText(state.styleName), "Rumba");
  for (int feature = FeatureTempo; feature <= FeatureModulation; ++feature) {
    EXPECT_EQ(state.amounts.pairs[feature].amount, 100) << feature;
    EXPECT_EQ(state.amounts.pairs[feature].random, 20) << feature;
    EXPECT_EQ(state.muteFlags[feature], feature == FeatureTempo ? 1u : 0u) << feature;
  }
  EXPECT_EQ(state.amounts.pairs[FeatureVariable].amount, 100);
  // This pair takes the new amount, 150 to 100, but its random part stays at the opened 5.
  EXPECT_EQ(state.amounts.pairs[FeatureVariable].random, 5);
  EXPECT_EQ(state.muteFlags[FeatureVariable], 0u);
  const InitialValues& v = state.initialValues;
  // Tempo keeps the saved state's switch 1 and value 120, although Rumba's file holds 0 and 100.
  // The rest follows the file: velocity goes from 80 to 64 and pan from 40 to 30.
  EXPECT_EQ(
      std::vector<uint32_t>({v.keepTempo, v.keepVelocity, v.keepExpression, v.keepWheel, v.keepModulation, v.keepPan}),
      std::vector<uint32_t>({1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(std::vector<int16_t>({v.tempo, v.velocity, v.expression, v.pan}), std::vector<int16_t>({120, 64, 90, 30}));
  EXPECT_EQ(Caption(InitialButton(InitialExpression)), "90");
  EXPECT_EQ(Marks(), 2u);  // the read's and the pick's
  EXPECT_TRUE(IsWindowEnabled(frame->Button(IDOK)));
  EXPECT_EQ(page->IsPageDirty(), S_OK);
}

TEST_F(PagePicks, AnUnreadableStyleIsReportedOnceDisablesOkAndStillMarks) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  qvtest::MessageBoxCatcher catcher;
  Pick(IDC_STYLE, "Samba");
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Bad file format");
  EXPECT_FALSE(IsWindowEnabled(frame->Button(IDOK)));
  EXPECT_EQ(Marks(), 1u);
  EXPECT_EQ(FilterDirty(), S_OK);
  // The name is stored although the file fails its checksum, so the filter is changed and marked
  // like after a good pick.
  EXPECT_EQ(StyleNameText(Saved().styleName), "Samba");
}

TEST_F(PagePicks, AnEmptyCategoryListsNoStyleKeepsTheStyleNameAndMarksOnce) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Pick(IDC_CATEGORY, "Empty");
  EXPECT_EQ(fw::ComboCount(Item(IDC_STYLE)), 0);
  const FilterState state = Saved();
  EXPECT_EQ(StyleNameText(state.styleCategory), "Empty");
  // Only the category is replaced; with no style to select, the old name stays beside it.
  EXPECT_EQ(StyleNameText(state.styleName), "Rumba");
  EXPECT_EQ(Marks(), 1u);
  EXPECT_EQ(GetFocus(), Item(IDC_STYLE));
}

TEST_F(PagePicks, ABracketFolderSortedFirstIsRefusedOnceAndStaysSelectedWithNoStyles) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  // Where the system's sorted list puts the folder decides the branch: first.
  EXPECT_EQ(fw::ComboItems(Item(IDC_CATEGORY)), (std::vector<std::string>{"[Old]", "Empty", "Latin"}));
  qvtest::MessageBoxCatcher catcher;
  Pick(IDC_CATEGORY, "[Old]");
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Can't open file");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  EXPECT_EQ(errorCode->load(), 7);
  EXPECT_EQ(fw::ComboSelection(Item(IDC_CATEGORY)), 0);
  EXPECT_EQ(fw::ComboCount(Item(IDC_STYLE)), 0);
  const FilterState state = Saved();
  // The refusal stores nothing: the filter stays on Latin and Rumba while the list shows the
  // bracket folder, hence no mark.
  EXPECT_EQ(StyleNameText(state.styleCategory), "Latin");
  EXPECT_EQ(StyleNameText(state.styleName), "Rumba");
  EXPECT_EQ(Marks(), 0u);
  Pick(IDC_CATEGORY, "Latin");  // a later pick works again
  EXPECT_EQ(catcher.boxes().size(), 1u);
  // Picking a category takes the first style of its sorted list, Bossa, not the Rumba in use
  // before.
  EXPECT_EQ(StyleNameText(Saved().styleName), "Bossa");
}

}  // namespace
}  // namespace qv
