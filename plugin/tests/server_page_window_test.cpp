// The page's window as a host opens it: the real plug-in in a folder of its
// own with a tree of styles, in a frame that records the page's marks.
#include <gtest/gtest.h>

#include <olectl.h>

#include <algorithm>
#include <memory>

#include "dialog_driver.h"
#include "page_window_fixture.h"
#include "property_frame.h"

namespace qv {
namespace {

// A key press through the thread's queue, as the user's comes, handled
// before the test goes on: the dialog would take an arrow to move the focus.
void PressKey(HWND target, WPARAM key) {
  // The loop calls no IsDialogMessage itself, so a change of focus after a key is not its doing.
  // It ends when the queue is empty, so messages the key causes to be posted are handled too.
  PostMessageA(target, WM_KEYDOWN, key, 0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

TEST_F(PageWindow, TheFirstOpenOfANewFilterReadsTheFirstStyleAndMarksOnce) {
  // Held by pointer so that the frame can be closed in the middle of the test and the filter
  // examined afterwards.
  auto host = std::make_unique<qvtest::PropertyFrame>(page);
  ASSERT_EQ(host->activateResult(), S_OK);
  HWND window = host->PageWindow();
  ASSERT_NE(window, nullptr);

  // Both lists come in alphabetical order, and the open takes the first entry of each: Latin, then
  // Bossa.
  EXPECT_EQ(fw::ComboItems(GetDlgItem(window, IDC_CATEGORY)), (std::vector<std::string>{"Latin", "Pop"}));
  EXPECT_EQ(fw::ComboItems(GetDlgItem(window, IDC_STYLE)), (std::vector<std::string>{"Bossa", "Bossa.Soft", "Samba"}));
  EXPECT_EQ(Selected(GetDlgItem(window, IDC_CATEGORY)), "Latin");
  EXPECT_EQ(Selected(GetDlgItem(window, IDC_STYLE)), "Bossa");
  EXPECT_EQ(fw::WindowText(Control(window, IDC_DESCRIPTION, "Edit")), "Warm.");
  EXPECT_EQ(fw::WindowText(GetDlgItem(window, IDC_VARIABLE_LABEL)), "Swing");
  EXPECT_EQ(fw::WindowText(GetDlgItem(window, InitialButton(InitialVelocity))), "80");
  EXPECT_EQ(fw::WindowText(GetDlgItem(window, InitialButton(InitialExpression))), "70");
  EXPECT_EQ(fw::WindowText(GetDlgItem(window, InitialButton(InitialPan))), "40");
  // The Wheel row is disabled as a whole, mute toggle and depth button alike, while the Expression
  // row stays usable.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, MuteToggle(FeatureWheel))));  // the Wheel row
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, DepthButton(FeatureWheel))));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, MuteToggle(FeatureExpression))));
  // The four axis boxes have consecutive identifiers from IDC_AXIS_R0X, and the selected index
  // equals the stored axis number, as the state read further down confirms.
  const int axes[4] = {0, 1, 4, 3};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(SendMessageA(GetDlgItem(window, IDC_AXIS_R0X + i), CB_GETCURSEL, 0, 0), axes[i]);
  EXPECT_TRUE(IsWindowEnabled(host->Button(IDOK)));
  EXPECT_TRUE(boxes.boxes().empty());
  // Taking the first style changes the filter, so the open alone marks filter and page. The frame
  // must hear of it exactly once, however many controls were filled.
  EXPECT_EQ(persist->IsDirty(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  EXPECT_EQ(host->statusChanges, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
  EXPECT_EQ(plugin.module.CanUnloadNow(), S_FALSE);
  // The open page owns the rules' windows until it closes.
  EXPECT_EQ(RuleParent(), uint64_t(uintptr_t(window)));
  // Closing has to clear the window handle the filter keeps for its rules; otherwise they would go
  // on using a destroyed window.
  host.reset();
  EXPECT_EQ(RuleParent(), 0u);

  const FilterState state = StateOf(Saved());
  const FilterState before = StateOf(fresh);
  EXPECT_STREQ(state.styleCategory, "Latin");
  EXPECT_STREQ(state.styleName, "Bossa");
  // The disabled Wheel row is not a muted one: its flag is 0 like the rest.
  for (uint32_t mute : state.muteFlags) EXPECT_EQ(mute, 0u);
  EXPECT_EQ(std::vector<uint32_t>(state.regulatorAxes, state.regulatorAxes + 4),
            (std::vector<uint32_t>{0, 1, 4, 3}));
  // Flags and values are stored side by side: keepExpression is 1, yet expression still holds the
  // style's 70.
  const InitialValues& start = state.initialValues;
  EXPECT_EQ(std::vector<uint32_t>({start.keepTempo, start.keepVelocity, start.keepExpression, start.keepWheel,
                                   start.keepModulation, start.keepPan}),
            (std::vector<uint32_t>{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(std::vector<int>({start.tempo, start.velocity, start.expression, start.pan}),
            (std::vector<int>{120, 80, 70, 40}));
  // Compared as one block of bytes: opening takes names, axes and initial values from the style
  // but leaves the user's amounts and randomness as they were.
  EXPECT_EQ(std::memcmp(&state.amounts, &before.amounts, sizeof state.amounts), 0);
}

TEST_F(PageWindow, ApplyWritesWhatSaveGivesAndLeavesTheFilterMarked) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  SendMessageA(host.Button(qvtest::PropertyFrame::kApplyId), BM_CLICK, 0, 0);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  // Apply cleans the page but not the filter: its file is not the host's save, so the host must
  // still be told to store the state. This is checked before Saved() is called.
  EXPECT_EQ(persist->IsDirty(), S_OK);
  const std::vector<uint8_t> written = FileBytes(plugin.folder.path() + "qvm20.sta");
  EXPECT_EQ(written.size(), 636u);
  EXPECT_EQ(written, Saved());
}

TEST_F(PageWindow, ALoadWithThePageOpenShowsTheStoredStyleAndLeavesTheFilterClean) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND window = host.PageWindow();
  Saved();  // the host has what the open marked
  FilterState stored = StateOf(fresh);
  Name(stored.styleCategory, "pop");  // found by its beginning, any case
  Name(stored.styleName, "Bal");
  // A pair is the amount followed by its randomness. One half of each of these two pairs is read
  // back at the end, after two loads.
  stored.amounts.pairs[FeatureVelocity] = {150, 25};
  stored.amounts.pairs[FeatureModulation] = {30, 4};
  stored.muteFlags[FeatureDurations] = 1;
  ASSERT_EQ(Load(BytesOf(stored)), S_OK);
  // Filling the controls from a load must not count as an edit, or the filter would look changed
  // straight after loading.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  EXPECT_EQ(Selected(GetDlgItem(window, IDC_CATEGORY)), "Pop");
  EXPECT_EQ(Selected(GetDlgItem(window, IDC_STYLE)), "Ballad");
  EXPECT_EQ(fw::WindowText(Control(window, IDC_DESCRIPTION, "Edit")), "Slow.");
  EXPECT_EQ(SendMessageA(GetDlgItem(window, MuteToggle(FeatureDurations)), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Clean after the refresh: the host's next load is taken.
  FilterState second = stored;
  Name(second.styleCategory, "Latin");
  Name(second.styleName, "Bossa.Soft");
  second.muteFlags[FeatureDurations] = 0;
  ASSERT_EQ(Load(BytesOf(second)), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  EXPECT_EQ(Selected(GetDlgItem(window, IDC_STYLE)), "Bossa.Soft");
  EXPECT_EQ(fw::WindowText(Control(window, IDC_DESCRIPTION, "Edit")), "Soft.");
  // The toggle was checked by the first load, so the refresh has to clear controls as well as set
  // them.
  EXPECT_EQ(SendMessageA(GetDlgItem(window, MuteToggle(FeatureDurations)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  const FilterState shown = StateOf(Saved());
  EXPECT_STREQ(shown.styleCategory, "Latin");
  EXPECT_STREQ(shown.styleName, "Bossa.Soft");
  EXPECT_EQ(shown.amounts.pairs[FeatureVelocity].amount, 150);
  EXPECT_EQ(shown.amounts.pairs[FeatureModulation].random, 4);

  EXPECT_EQ(SendMessageA(window, UM_REFRESH_PAGE, 1, 0), 1);
  EXPECT_EQ(SendMessageA(window, UM_REFRESH_PAGE, 0, 0), 0);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PageWindow, AReopenAfterAFailedReadTakesTheFirstOpenDefaultsAgain) {
  {
    qvtest::PropertyFrame host(page);
    ASSERT_EQ(host.activateResult(), S_OK);
  }
  // Bossa unreadable now: the next open keeps the names and fails.
  qvtest::PutStyleFile(plugin.folder.path(), "Latin", "Bossa",
                       qvtest::WithChecksumOffByOne(qvtest::BuildStyleFile(Bossa())));
  // Kept outside the block because the box's owner is compared after the frame has closed.
  HWND frame = nullptr;
  {
    qvtest::PropertyFrame host(page);
    ASSERT_EQ(host.activateResult(), S_OK);
    frame = host.hwnd();
    // The open itself succeeds although the style cannot be read; the failure shows in the
    // disabled OK button and the message box.
    EXPECT_FALSE(IsWindowEnabled(host.Button(IDOK)));
  }
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "Bad file format");
  EXPECT_EQ(boxes.boxes()[0].owner, frame);
  // The failed read leaves the axes that the first open took from Bossa.
  const FilterState failed = StateOf(Saved());
  EXPECT_EQ(std::vector<uint32_t>(failed.regulatorAxes, failed.regulatorAxes + 4),
            (std::vector<uint32_t>{0, 1, 4, 3}));
  // Still bypassed and never loaded: the defaults once more.
  {
    qvtest::PropertyFrame host(page);
    ASSERT_EQ(host.activateResult(), S_OK);
    const FilterState state = StateOf(Saved());
    // Each axis is now one higher than after the failed open: 0, 1, 4, 3 has become 1, 2, 5, 4.
    // The names stay.
    EXPECT_EQ(std::vector<uint32_t>(state.regulatorAxes, state.regulatorAxes + 4),
              (std::vector<uint32_t>{1, 2, 5, 4}));
    EXPECT_STREQ(state.styleName, "Bossa");
  }
  // The damaged style was read again by the third open, which put up its own box.
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(PageWindow, AnArrowKeyOnAKnobMovesItAndLeavesTheFocusThere) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  // GetDlgItem looks at direct children only, so the knob is found in two steps through its
  // regulator.
  HWND knob = GetDlgItem(GetDlgItem(host.PageWindow(), IDC_REGULATOR0), IDC_KNOB);
  ASSERT_NE(knob, nullptr);
  SetFocus(knob);
  ASSERT_EQ(GetFocus(), knob);
  PressKey(knob, VK_RIGHT);
  EXPECT_EQ(GetFocus(), knob);
  // Regulator 0 shows Start Time on its X axis.
  EXPECT_EQ(StateOf(Saved()).amounts.pairs[FeatureStartTime].amount, 101);
}

TEST_F(PageWindow, TabFromTheSecondRegulatorReachesTheSliderWhoseKeysThenWork) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND window = host.PageWindow();
  HWND slider = nullptr;  // it shares its identifier with the description
  // GetDlgItem would stop at the first window with the shared identifier, whichever that is. The
  // slider is the one that has a thumb inside.
  for (HWND child = GetWindow(window, GW_CHILD); child && !slider; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == IDC_SLIDER && GetDlgItem(child, IDC_THUMB)) slider = child;
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(GetWindowLongA(slider, GWL_STYLE) & WS_TABSTOP);
  HWND knob = GetDlgItem(GetDlgItem(window, IDC_REGULATOR1), IDC_KNOB);
  HWND thumb = GetDlgItem(slider, IDC_THUMB);
  SetFocus(knob);
  ASSERT_EQ(GetFocus(), knob);
  PressKey(knob, VK_TAB);
  // Tab lands on the thumb inside the slider, not on the slider's outer window, so the arrow keys
  // work without another step.
  ASSERT_EQ(GetFocus(), thumb);
  // Bossa uses the seventh row; its amount starts at 100.
  const struct {
    WPARAM key;
    int16_t amount;
  } presses[] = {{VK_RIGHT, 101}, {VK_RIGHT, 102}, {VK_LEFT, 101}, {VK_HOME, 100}, {VK_LEFT, 99}};
  // The presses build on one another: 100 goes to 101, 102 and back to 101. Home then returns to
  // 100, the middle of the scale and not its low end, and Left gives 99.
  for (const auto& p : presses) {
    PressKey(thumb, p.key);
    EXPECT_EQ(GetFocus(), thumb) << p.key;
    // Saving after each press shows that the filter follows at once, not when the page is applied
    // or closed.
    EXPECT_EQ(StateOf(Saved()).amounts.pairs[FeatureVariable].amount, p.amount) << p.key;
  }
}

TEST_F(PageWindow, APageOpenedAgainPlacesTheSlidersThumbAsBefore) {
  RECT first{}, again{};
  const auto thumbPlace = [](HWND page) {
    // The slider shares its identifier with the description.
    HWND thumb = nullptr;
    // The description has no thumb inside, so the lookup gives null there and the loop goes on to
    // the next child.
    for (HWND child = GetWindow(page, GW_CHILD); child && !thumb; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgCtrlID(child) == IDC_SLIDER) thumb = GetDlgItem(child, IDC_THUMB);
    RECT r{};
    GetWindowRect(thumb, &r);
    // Turns screen coordinates into the page's own, both corners at once, so that the place of the
    // frame on the screen does not enter the comparison.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  {
    qvtest::PropertyFrame host(page);
    first = thumbPlace(host.PageWindow());
  }
  {
    qvtest::PropertyFrame host(page);
    again = thumbPlace(host.PageWindow());
  }
  // Without this, two thumbs both stuck at the left end would pass as equal.
  EXPECT_GT(first.left, 20);  // 100 on a scale of 0..200
  EXPECT_TRUE(EqualRect(&first, &again));
}

TEST_F(PageWindow, APageBoundToAnotherFilterWhileOpenLetsGoOfTheFirstWhenItCloses) {
  IUnknown* other = nullptr;
  // A second filter from the same plug-in copy; the fixture's own filter stays the one
  // RuleParent() asks.
  ASSERT_EQ(plugin.module.Create(CLSID_MidiFilter, IID_IUnknown, reinterpret_cast<void**>(&other)), S_OK);
  {
    qvtest::PropertyFrame host(page);
    ASSERT_EQ(host.activateResult(), S_OK);
    // From here the page's current filter is no longer the one that was given the window at the
    // open. Closing must still clear the handle in the first.
    ASSERT_EQ(page->SetObjects(1, &other), S_OK);  // edits the other from now on, unrefreshed
  }
  {
    qvtest::PropertyFrame host(page);  // open on the other filter
    ASSERT_EQ(host.activateResult(), S_OK);
    // Checked while the page is open again, so a zero here means the first filter neither kept the
    // old window nor was given the new one.
    EXPECT_EQ(RuleParent(), 0u);  // the first filter holds no page
  }
  other->Release();
}

TEST_F(PageWindow, TheSliderKeepsTheWidthOfItsFrameBesideTheSpin) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND window = host.PageWindow();
  HWND slider = nullptr;
  for (HWND child = GetWindow(window, GW_CHILD); child && !slider; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == IDC_SLIDER && GetDlgItem(child, IDC_THUMB)) slider = child;
  ASSERT_NE(slider, nullptr);
  RECT place{}, shown{};
  // Both rectangles are in screen coordinates and can be compared directly.
  GetWindowRect(GetDlgItem(window, IDC_SLIDER_FRAME), &place);
  GetWindowRect(slider, &shown);
  // An up-down made with an automatic buddy takes the slider, made just
  // before it, and narrows it.
  EXPECT_EQ(shown.right - shown.left, place.right - place.left);
  EXPECT_EQ(shown.left, place.left);
}

TEST_F(PageWindow, AStoredAxisOutsideTheRowsStaysInactiveAndIsKept) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND window = host.PageWindow();
  // Takes the marks of the open as saved, so that the filter is clean when the load below arrives.
  Saved();
  FilterState stored = StateOf(fresh);
  Name(stored.styleCategory, "Latin");
  Name(stored.styleName, "Samba");
  // Regulator 0 gets 9 for X, which matches no row, and 1 for Y, which is Durations; the second
  // regulator keeps valid axes.
  const uint32_t axes[4] = {9, 1, 2, 3};
  std::copy(axes, axes + 4, stored.regulatorAxes);
  std::fill(std::begin(stored.muteFlags), std::end(stored.muteFlags), 0u);
  ASSERT_EQ(Load(BytesOf(stored)), S_OK);
  // CB_ERR means no entry is selected: the box shows nothing instead of falling back to some row.
  EXPECT_EQ(SendMessageA(GetDlgItem(window, IDC_AXIS_R0X), CB_GETCURSEL, 0, 0), CB_ERR);

  // Right moves the X axis only when it is active; Up moves Durations.
  HWND knob = GetDlgItem(GetDlgItem(window, IDC_REGULATOR0), IDC_KNOB);
  SetFocus(knob);
  // Right comes first and must change nothing, yet the key still belongs to the knob and the focus
  // stays.
  for (WPARAM key : {VK_RIGHT, VK_UP}) {
    PressKey(knob, key);
    EXPECT_EQ(GetFocus(), knob);
  }
  const FilterState state = StateOf(Saved());
  // The 9 is stored as it came, neither clamped nor replaced by what the empty box shows.
  EXPECT_EQ(std::vector<uint32_t>(state.regulatorAxes, state.regulatorAxes + 4), (std::vector<uint32_t>{9, 1, 2, 3}));
  const FeatureAmounts& before = stored.amounts;
  // Looks through all the pairs, so a Right that moved some other row by mistake would be caught.
  for (int k = 0; k < kFeaturePairCount; ++k)
    if (k != FeatureDurations) EXPECT_EQ(state.amounts.pairs[k].amount, before.pairs[k].amount) << k;
  EXPECT_EQ(state.amounts.pairs[FeatureDurations].amount, before.pairs[FeatureDurations].amount + 1);
}

TEST_F(PageWindow, TheOptionsButtonOpensTheOptionsOwnedByTheFrame) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND owner = nullptr;
  {
    // Set up before the click, because the options dialog is modal and the sent click does not
    // return until the dialog has closed.
    qvtest::DialogDriver driver([&owner](HWND dialog) {
      owner = GetWindow(dialog, GW_OWNER);
      qvtest::ClickButton(dialog, IDCANCEL);
    });
    SendMessageA(GetDlgItem(host.PageWindow(), IDC_OPTIONS), BM_CLICK, 0, 0);
    EXPECT_FALSE(driver.timedOut());
  }
  // The owner is the top-level frame and not the page, which is a child window and cannot own
  // another.
  EXPECT_EQ(owner, host.hwnd());
}

TEST_F(PageWindow, WinesOwnFrameOpensAndClosesThePage) {
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  // Wine's frame makes the page through COM: our copy's factory, for this
  // process only.
  IClassFactory* factory = nullptr;
  ASSERT_EQ(plugin.module.GetClassObject(CLSID_MidiFilterPropPage, IID_IClassFactory,
                                         reinterpret_cast<void**>(&factory)),
            S_OK);
  DWORD cookie = 0;
  // With the class registered, creating the page by its class identifier reaches this copy's
  // factory without a registry entry.
  ASSERT_EQ(CoRegisterClassObject(CLSID_MidiFilterPropPage, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie),
            S_OK);
  uint64_t parentWhileOpen = 0;
  bool pageListsStyles = false;
  {
    // A host's processing thread runs the rules while the frame is open.
    qvtest::DialogDriver driver([&](HWND dialog) {
      // Runs while the property frame is open. The filter's handle is the way to the page's
      // window, since the frame is not ours to ask.
      parentWhileOpen = RuleParent();
      HWND styles = GetDlgItem(reinterpret_cast<HWND>(uintptr_t(parentWhileOpen)), IDC_STYLE);
      // Three styles are expected: Bossa, Bossa.Soft and Samba of the first category. Without a
      // page the lookup gives null and the flag stays false.
      pageListsStyles = styles && SendMessageA(styles, CB_GETCOUNT, 0, 0) == 3;
      qvtest::ClickButton(dialog, IDCANCEL);
    });
    IUnknown* object = persist;
    CLSID pageClass = CLSID_MidiFilterPropPage;
    // Returns once the driver has pressed Cancel, so the values it recorded are complete when they
    // are checked below.
    EXPECT_EQ(OleCreatePropertyFrame(nullptr, 0, 0, L"Tessaro", 1, &object, 1, &pageClass, 0, 0, nullptr), S_OK);
    EXPECT_FALSE(driver.timedOut());
  }
  EXPECT_NE(parentWhileOpen, 0u);
  EXPECT_TRUE(pageListsStyles);
  EXPECT_EQ(RuleParent(), 0u);  // closed: the filter holds no page
  // Undone in reverse order: the registration first, then our own factory reference, and COM last.
  CoRevokeClassObject(cookie);
  factory->Release();
  OleUninitialize();
}

}  // namespace
}  // namespace qv
