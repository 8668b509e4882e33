// The page's rows worked by the user: the value editor, the range message,
// the grey buttons, the column buttons and "Clear".
#include "open_page.h"

namespace qv {
namespace {

using PageRows = OpenPage;

// These readers share one signature so that the case table below can hold them as function
// pointers and check different fields in one loop.
int16_t VelocityDepth(const FilterState& s) { return s.amounts.pairs[FeatureVelocity].amount; }
int16_t VelocityRandom(const FilterState& s) { return s.amounts.pairs[FeatureVelocity].random; }
int16_t StartVelocity(const FilterState& s) { return s.initialValues.velocity; }

TEST_F(PageRows, EveryKeystrokeInRangeIsStoredShownAndMarked) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  struct Case {
    int button;
    bool selectFirst;  // the start values' editor does not select its text itself
    const char* keys;
    int16_t (*field)(const FilterState&);
    int16_t stored;
    size_t marks;
  };
  // 1, 15, 150; 2, 25 and 250 above 200; 3 and 31 above 30; 1, 12 and 128
  // above 127.
  for (const Case& c : {Case{DepthButton(FeatureVelocity), false, "150", VelocityDepth, 150, 3},
                        Case{DepthButton(FeatureVelocity), false, "250", VelocityDepth, 25, 2},
                        Case{RandomButton(FeatureVelocity), false, "31", VelocityRandom, 3, 1},
                        Case{InitialButton(InitialVelocity), true, "128", StartVelocity, 12, 2}}) {
    Click(c.button);
    ASSERT_TRUE(EditorOpen()) << c.button;
    // The button holds 80, and typing beside that text would form other numbers, such as 180; with
    // all of it selected, the first key replaces it.
    if (c.selectFirst) SendMessageA(Editor(), EM_SETSEL, 0, -1);
    Type(c.keys);
    EXPECT_EQ(c.field(Saved()), c.stored) << c.keys;
    // A key that would pass the limit leaves the stored value, the caption and the count as the
    // key before left them, so 250 ends at 25 with two marks.
    EXPECT_EQ(Marks(), c.marks) << c.keys;
    EXPECT_EQ(Caption(c.button), std::to_string(c.stored)) << c.keys;
    Key(VK_RETURN, Editor());
    EXPECT_FALSE(EditorOpen()) << c.keys;
    EXPECT_EQ(c.field(Saved()), c.stored) << c.keys;  // Enter keeps it
    Settle();
  }
}

TEST_F(PageRows, EmptyTextKeepsTheValueEscapeRestoresAndAPressElsewhereOnlyCloses) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Click(DepthButton(FeatureVariable));
  Type("50");
  EXPECT_EQ(Saved().amounts.pairs[FeatureVariable].amount, 50);
  EXPECT_EQ(SliderValue(), 50);
  SendMessageA(Editor(), EM_SETSEL, 0, -1);
  Type("\b");
  EXPECT_EQ(fw::WindowText(Editor()), "");
  // An empty field is no number: nothing is stored, and the last valid value, 50, stands until
  // Escape.
  EXPECT_EQ(Saved().amounts.pairs[FeatureVariable].amount, 50);
  Settle();
  Key(VK_ESCAPE, Editor());
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(GetFocus(), Item(IDC_STYLE));
  // Escape goes back to 100, the value from before the editor opened, not to the 50 stored by
  // typing. Going back is itself a change, hence the one mark counted after Settle.
  EXPECT_EQ(Saved().amounts.pairs[FeatureVariable].amount, 100);
  EXPECT_EQ(Caption(DepthButton(FeatureVariable)), "100");
  EXPECT_EQ(SliderValue(), 100);
  EXPECT_EQ(Marks(), 1u);
  EXPECT_EQ(page->IsPageDirty(), S_OK);

  Settle();
  Click(DepthButton(FeatureDurations));
  EXPECT_TRUE(EditorOpen());
  // The press is used up by closing the editor: none opens for the expression row, and as nothing
  // was typed, nothing is marked.
  PressOn(DepthButton(FeatureExpression));
  EXPECT_FALSE(EditorOpen());
  EXPECT_TRUE(IsWindowVisible(Item(DepthButton(FeatureDurations))));
  EXPECT_EQ(Marks(), 0u);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  EXPECT_EQ(FilterDirty(), S_FALSE);
}

TEST_F(PageRows, AStartValueOutOfRangeIsReportedOnItsButtonAndTheErrorCodeComesBack) {
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba"));
  Pick(IDC_STYLE, "Loud");  // start velocity 200, kept
  Settle();
  const int32_t before = errorCode->load();
  qvtest::MessageBoxCatcher catcher;
  // Loud keeps its velocity, so this click clears the switch, and the value 200, above 127, is
  // reported. The value is not clamped, the switch is not set back, and no mark is made.
  Click(KeepToggle(InitialVelocity));
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Integer 0..127");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  EXPECT_EQ(catcher.boxes()[0].owner, frame->hwnd());
  Pump();
  EXPECT_EQ(GetFocus(), Item(InitialButton(InitialVelocity)));
  EXPECT_EQ(errorCode->load(), before);
  const FilterState state = Saved();
  EXPECT_EQ(state.initialValues.keepVelocity, 0u);
  EXPECT_EQ(state.initialValues.velocity, 200);
  EXPECT_EQ(Marks(), 0u);
}

// A click on a row's button depends on its colour. Grey, with the row muted or the start value
// kept, it only clears that switch; green, it opens the editor where there is a number to edit.
// Face gives 0 for grey and 2 for green here.
TEST_F(PageRows, AGreyButtonClearsItsSwitchAndMarksWithoutOpeningTheEditor) {
  PageSettings settings;
  settings.muteFlags[FeatureDurations] = 1;
  settings.start = StartValues({1, 1, 0, 1, 0, 0}, 120, 80, 90, 40);
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba", settings));

  EXPECT_EQ(Face(DepthButton(FeatureDurations)), 0u);
  Click(DepthButton(FeatureDurations));
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(Saved().muteFlags[FeatureDurations], 0u);
  EXPECT_FALSE(Checked(MuteToggle(FeatureDurations)));
  EXPECT_EQ(Face(DepthButton(FeatureDurations)), 2u);
  // One mute flag governs both buttons of the row, so the random button turns green although only
  // the depth button was clicked.
  EXPECT_EQ(Face(RandomButton(FeatureDurations)), 2u);
  EXPECT_EQ(Marks(), 1u);
  Click(DepthButton(FeatureDurations));  // green now
  EXPECT_TRUE(EditorOpen());
  EXPECT_EQ(SpinRange(), (std::pair<int, int>{0, 200}));
  // The editor is closed before the next clicks, since a press elsewhere while it is open only
  // closes it.
  Key(VK_RETURN, Editor());

  struct Case {
    int button, toggle;
    uint32_t InitialValues::*keep;
  };
  const Case wheel{InitialButton(InitialWheel), KeepToggle(InitialWheel), &InitialValues::keepWheel};
  const Case velocity{InitialButton(InitialVelocity), KeepToggle(InitialVelocity), &InitialValues::keepVelocity};
  for (const Case& c : {wheel, velocity}) {
    Settle();
    Click(c.button);
    EXPECT_FALSE(EditorOpen()) << c.button;
    EXPECT_EQ(Saved().initialValues.*c.keep, 0u) << c.button;
    EXPECT_FALSE(Checked(c.toggle)) << c.button;
    EXPECT_EQ(Marks(), 1u) << c.button;
  }
  Settle();
  // The loop has already cleared the wheel's switch, so the button is green here. Wheel has a
  // switch but no number among the start values, which leaves nothing to edit.
  Click(InitialButton(InitialWheel));  // a green "del" does nothing
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(Marks(), 0u);
  EXPECT_EQ(FilterDirty(), S_FALSE);
}

// Rows 0..5 (features 1..6) with randomness.
void SetRandoms(PageSettings& settings, std::initializer_list<int16_t> randoms) {
  // Writing starts at pair 1, so six values fill pairs 1 to 6 and leave tempo and the variable row
  // alone. The array has nine pairs; more than eight values would run past its end.
  int feature = FeatureStartTime;
  for (int16_t r : randoms) settings.amounts.pairs[feature++].random = r;
}

TEST_F(PageRows, TheRandomColumnSetsZeroWhenAllAreTwentyElseTwentyAndMarksForAnUnmutedRow) {
  struct Case {
    std::initializer_list<int16_t> randoms;
    bool allMuted;
    int16_t expected;
    size_t marks;
  };
  // A single row that is not at 20 is enough to choose 20. The click gives one mark for the whole
  // column, and none when all rows are muted, though the values still change.
  for (const Case& c : {Case{{20, 20, 20, 20, 20, 20}, false, 0, 1}, Case{{0, 0, 0, 0, 0, 0}, false, 20, 1},
                        Case{{0, 20, 0, 20, 20, 0}, false, 20, 1}, Case{{20, 20, 20, 20, 20, 20}, true, 0, 0}}) {
    PageSettings settings;
    SetRandoms(settings, c.randoms);
    if (c.allMuted)
      for (uint32_t& mute : settings.muteFlags) mute = 1;
    ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba", settings));
    Click(IDC_RANDOM_COLUMN);
    const FilterState state = Saved();
    for (int feature = FeatureStartTime; feature <= FeatureModulation; ++feature)
      EXPECT_EQ(state.amounts.pairs[feature].random, c.expected) << feature;
    // The variable row stays at 20 even where the column goes to 0, so it takes no part.
    EXPECT_EQ(state.amounts.pairs[FeatureVariable].random, 20);
    EXPECT_EQ(Caption(RandomButton(FeatureStartTime)), std::to_string(c.expected));
    EXPECT_EQ(Marks(), c.marks);
  }
}

TEST_F(PageRows, TheDepthColumnSetsAHundredAndMarksOnlyForAnUnmutedChangedRow) {
  struct Case {
    int16_t velocity;
    uint32_t muted;
    size_t marks;
  };
  // The other rows start at the default 100, so velocity alone decides the mark: 100 is no change,
  // 150 in a muted row changes without a mark, and 150 unmuted marks once.
  for (const Case& c : {Case{100, 0, 0}, Case{150, 1, 0}, Case{150, 0, 1}}) {
    PageSettings settings;
    settings.amounts.pairs[FeatureVelocity].amount = c.velocity;
    settings.muteFlags[FeatureVelocity] = c.muted;
    ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba", settings));
    Click(IDC_DEPTH_COLUMN);
    EXPECT_EQ(Saved().amounts.pairs[FeatureVelocity].amount, 100) << c.velocity;
    EXPECT_EQ(Caption(DepthButton(FeatureVelocity)), "100");
    EXPECT_EQ(Marks(), c.marks) << c.velocity << " muted " << c.muted;
  }
}

TEST_F(PageRows, TheMuteColumnUnmutesAllWhenOneIsMutedElseMutesAllAndLeavesUnusedRows) {
  struct Case {
    uint32_t durationsMuted;
    uint32_t expected;
  };
  for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
    PageSettings settings;
    settings.muteFlags[FeatureDurations] = c.durationsMuted;
    // In the second case Wheel is the only muted row, yet the column mutes instead of unmuting: an
    // unused row does not count in the choice, and its own flag stays 1 in both cases.
    settings.muteFlags[FeatureWheel] = 1;  // Bossa does not use Wheel
    ASSERT_NO_FATAL_FAILURE(Open("Latin", "Bossa", settings));
    Click(IDC_MUTE_COLUMN);
    const FilterState state = Saved();
    for (int feature = FeatureStartTime; feature <= FeatureVariable; ++feature)
      EXPECT_EQ(state.muteFlags[feature], feature == FeatureWheel ? 1u : c.expected) << feature;
    EXPECT_EQ(Checked(MuteToggle(FeatureDurations)), c.expected != 0);
    EXPECT_EQ(Marks(), 0u);
  }
}

TEST_F(PageRows, TheInitialColumnCyclesNoneAllAndTheStylesOrNone) {
  const InitialValues rumba = StartValues({1, 1, 0, 1, 0, 0}, 120, 64, 90, 30);  // the style's, tempo kept at 120
  const InitialValues allKept = StartValues({1, 1, 1, 1, 1, 1}, 120, 80, 90, 40);
  const InitialValues noneKept = StartValues({1, 0, 0, 0, 0, 0}, 120, 80, 90, 40);
  struct Case {
    const char* style;
    InitialValues before, after;
  };
  // Tempo's switch is 1 throughout and does not count. With no other kept, all become kept; with
  // only some kept, none. With all kept, the style's switches and values come in, so Rumba takes
  // velocity from 80 to 64. Loud itself keeps all five, so its switches would change nothing; none
  // is chosen instead, and velocity stays 80 rather than 200.
  for (const Case& c : {Case{"Rumba", noneKept, allKept}, Case{"Rumba", allKept, rumba},
                        Case{"Loud", allKept, StartValues({1, 0, 0, 0, 0, 0}, 120, 80, 90, 40)},
                        Case{"Rumba", StartValues({1, 0, 1, 0, 0, 0}, 120, 80, 90, 40), noneKept}}) {
    PageSettings settings;
    settings.start = c.before;
    ASSERT_NO_FATAL_FAILURE(Open("Latin", c.style, settings));
    Click(IDC_INITIAL_COLUMN);
    const InitialValues v = Saved().initialValues;
    EXPECT_EQ(std::vector<uint32_t>(
                  {v.keepTempo, v.keepVelocity, v.keepExpression, v.keepWheel, v.keepModulation, v.keepPan}),
              std::vector<uint32_t>({c.after.keepTempo, c.after.keepVelocity, c.after.keepExpression, c.after.keepWheel,
                                     c.after.keepModulation, c.after.keepPan}))
        << c.style;
    EXPECT_EQ(std::vector<int16_t>({v.tempo, v.velocity, v.expression, v.pan}),
              std::vector<int16_t>({c.after.tempo, c.after.velocity, c.after.expression, c.after.pan}))
        << c.style;
    EXPECT_EQ(Checked(KeepToggle(InitialVelocity)), c.after.keepVelocity != 0);
    EXPECT_EQ(Marks(), 0u);
  }
}

// Clear leaves the values that picking Rumba leaves, with the same exceptions: tempo's mute and
// the variable row's random part stay as opened. The whole click makes one mark.
TEST_F(PageRows, ClearTakesTheStylesValuesAndLeavesPairSevensRandomAndPairEight) {
  PageSettings settings;
  for (FeaturePair& pair : settings.amounts.pairs) pair = {150, 5};
  for (uint32_t& mute : settings.muteFlags) mute = 1;
  ASSERT_NO_FATAL_FAILURE(Open("Latin", "Rumba", settings));
  Click(IDC_CLEAR);
  const FilterState state = Saved();
  for (int feature = FeatureTempo; feature <= FeatureModulation; ++feature) {
    EXPECT_EQ(state.amounts.pairs[feature].amount, 100) << feature;
    EXPECT_EQ(state.amounts.pairs[feature].random, 20) << feature;
  }
  EXPECT_EQ(state.amounts.pairs[FeatureVariable].amount, 100);
  EXPECT_EQ(state.amounts.pairs[FeatureVariable].random, 5);
  // The pairs run to index 8, one past the variable row, and Clear does not reach it: (150, 5) is
  // as opened.
  EXPECT_EQ(state.amounts.pairs[8].amount, 150);
  EXPECT_EQ(state.amounts.pairs[8].random, 5);
  EXPECT_EQ(state.muteFlags[FeatureTempo], 1u);
  for (int feature = FeatureStartTime; feature <= FeatureVariable; ++feature)
    EXPECT_EQ(state.muteFlags[feature], 0u) << feature;
  EXPECT_EQ(state.initialValues.keepVelocity, 1u);  // Rumba's
  EXPECT_EQ(state.initialValues.velocity, 64);
  EXPECT_EQ(state.initialValues.pan, 30);
  EXPECT_EQ(Caption(InitialButton(InitialVelocity)), "64");
  EXPECT_EQ(Caption(DepthButton(FeatureStartTime)), "100");
  EXPECT_FALSE(Checked(MuteToggle(FeatureStartTime)));
  EXPECT_EQ(Marks(), 1u);
  EXPECT_EQ(page->IsPageDirty(), S_OK);
}

}  // namespace
}  // namespace qv
