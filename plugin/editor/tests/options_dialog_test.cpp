/*
 * Runs the options dialog for real, from the plugin's own template, and checks what it shows,
 * refuses and stores. OnOptions runs on the test's thread while a DialogDriver works the controls
 * from another, so findings travel back through Seen and locals captured by reference, and are
 * checked once Run returns. The options live in the global TheModuleOptions, which the fixture
 * sets before each test and clears afterwards. Stored values go to a scratch settings key and
 * message boxes are caught, so a test can count both.
 */
#include "options_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "control_helpers.h"
#include "dialog_driver.h"
#include "editor_resources.h"
#include "message_box_catcher.h"
#include "module_values.h"
#include "scratch_folder.h"
#include "scratch_settings_key.h"
#include "stored_options.h"
#include "wine_paths.h"

namespace qv {
namespace {

// What the driver saw of the dialog, read on its own thread.
struct Seen {
  // The work callback fills this while the dialog is still open, since its controls can't be asked
  // once it has closed.
  HWND owner = nullptr;
  std::vector<int> checkedRadios;
  std::string marker;
  std::vector<std::string> steps;  // rows expression, wheel, modulation, pan
  std::vector<bool> stepsEnabled;
  DWORD selection = 0;  // of the refused edit
};

// Replaces the control's whole text at once, without the keystrokes a user would make. The text
// pointer need only last for the call, because SendMessageA waits for the answer.
void Type(HWND dialog, int id, const char* text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Whether this thread gave a control the focus since the log began. Other
// programs' windows on the shared desktop may take the focus away again at
// any time: what counts is that the dialog put it there.
class FocusLog {
 public:
  // The hook covers only the thread that constructs the log, so it must be made on the thread that
  // will run the dialog. The callback is static and finds its log through current, so only one log
  // can be in use at a time.
  FocusLog() : hook_(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId())) { current = this; }
  ~FocusLog() {
    UnhookWindowsHookEx(hook_);
    current = nullptr;
  }
  bool Given(int id) {
    // The driver's thread asks here while the dialog's thread may be adding ids in Hook, hence the
    // lock on both sides.
    std::lock_guard<std::mutex> hold(lock_);
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    // wParam is the window about to gain the focus and is null when none does. current is still
    // null between the installing of the hook and the end of the constructor.
    if (code == HCBT_SETFOCUS && wParam && current) {
      std::lock_guard<std::mutex> hold(current->lock_);
      current->ids_.push_back(GetDlgCtrlID(reinterpret_cast<HWND>(wParam)));
    }
    // Passing the call on lets other hooks run and lets the focus change go ahead; a nonzero
    // result would block it.
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static FocusLog* current;
  HHOOK hook_;
  std::mutex lock_;
  std::vector<int> ids_;
};
FocusLog* FocusLog::current = nullptr;

// Takes a snapshot of the open dialog. The lists are emptied first, so a Seen can be filled again
// without old entries staying in it.
void Look(HWND d, Seen& seen) {
  seen.owner = GetWindow(d, GW_OWNER);
  seen.checkedRadios.clear();
  // Relies on the radio buttons having consecutive ids from volume to brightness. Collecting every
  // checked one also shows a group with none or two checked.
  for (int id = IDC_OPT_VOLUME; id <= IDC_OPT_BRIGHTNESS; ++id)
    if (SendMessageA(GetDlgItem(d, id), BM_GETCHECK, 0, 0) == BST_CHECKED) seen.checkedRadios.push_back(id);
  seen.marker = fw::WindowText(GetDlgItem(d, IDC_OPT_MARKER));
  seen.steps.clear();
  seen.stepsEnabled.clear();
  // Rows count from the tempo ids, where offset 0 is tempo itself, so 1 to 4 are expression,
  // wheel, modulation and pan.
  for (int row = 1; row <= 4; ++row) {
    seen.steps.push_back(fw::WindowText(GetDlgItem(d, IDC_OPT_TEMPO_STEP + row)));
    // A row counts as enabled only if both its edit field and its up-down are; one of them left on
    // alone reads as false.
    seen.stepsEnabled.push_back(IsWindowEnabled(GetDlgItem(d, IDC_OPT_TEMPO_STEP + row)) &&
                                IsWindowEnabled(GetDlgItem(d, IDC_OPT_TEMPO_SPIN + row)));
  }
}

// Sets up a loaded plugin, a visible owner window and default options for each test. scratch and
// boxes are members, so they are in place before the constructor body runs.
struct OptionsFixture : ::testing::Test {
  OptionsFixture() {
    plugin = LoadLibraryA(qvtest::WindowsPath(QV_PLUGIN_DLL).c_str());
    TheModuleOptions = OptionsFromStore({});  // what a page open with nothing stored gives
    owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
  }
  ~OptionsFixture() override {
    DestroyWindow(owner);
    FreeLibrary(plugin);
    TheModuleOptions = ModuleOptions{};
  }
  // Opens the options over owner, works them with work, then waits for the end.
  void Run(std::function<void(HWND)> work, HMODULE module = nullptr) {
    // The driver must exist before OnOptions is called, because that call returns only when the
    // dialog ends. Each work callback therefore has to finish by clicking OK or Cancel.
    qvtest::DialogDriver driver(std::move(work));
    OnOptions(owner, module ? module : plugin, qvtest::OpenScratchSettings);
    EXPECT_FALSE(driver.timedOut());
  }
  HMODULE plugin;
  HWND owner;
  qvtest::ScratchSettings scratch;
  qvtest::MessageBoxCatcher boxes;
};

TEST_F(OptionsFixture, OpensOnTheOptionsAndCancelChangesNothing) {
  Seen seen;
  const ModuleOptions before = TheModuleOptions;
  Run([&](HWND d) {
    Look(d, seen);
    qvtest::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(seen.owner, owner);
  EXPECT_EQ(seen.checkedRadios, std::vector<int>{IDC_OPT_EXPRESSION});
  EXPECT_EQ(seen.marker, "50");
  EXPECT_EQ(seen.steps, (std::vector<std::string>{"2", "2", "5", "5"}));
  EXPECT_EQ(seen.stepsEnabled, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(scratch.ValueCount(), 0u);
  EXPECT_EQ(TheModuleOptions.MarkerController, before.MarkerController);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(OptionsFixture, AnUnknownControllerShowsExpressionElevenWithoutStoringIt) {
  // 44 belongs to none of the radio buttons. The dialog shows expression in its place, but Cancel
  // must leave the 44 as it was.
  TheModuleOptions.ExpressionController = 44;
  Seen seen;
  Run([&](HWND d) {
    Look(d, seen);
    qvtest::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(seen.checkedRadios, std::vector<int>{IDC_OPT_EXPRESSION});
  EXPECT_EQ(TheModuleOptions.ExpressionController, 44);
}

TEST_F(OptionsFixture, RefusedFieldsAreFocusedAndSelectedAndCancelThenChangesNothing) {
  struct Case {
    int id;
    const char* text;
    const char* message;
    bool uncheckRow;  // the step is checked with its row's box off too
  };
  // Each text lies just outside its range: 128 and -1 around 0..127, 1 and 65 around 2..64.
  for (const Case& c : {Case{IDC_OPT_MARKER, "128", "Integer 0..127", false},
                        Case{IDC_OPT_MARKER, "-1", "Integer 0..127", false},
                        Case{IDC_OPT_TEMPO_STEP + 2, "1", "Integer 2..64", true},
                        Case{IDC_OPT_TEMPO_STEP + 2, "65", "Integer 2..64", false}}) {
    // The cases share one fixture, so boxes and options left by the last case must go before the
    // next.
    boxes.clear();
    TheModuleOptions = OptionsFromStore({});
    Seen seen;
    FocusLog focus;
    bool focused = false, refusedEnabled = false;
    Run([&](HWND d) {
      // For the wheel cases this valid marker comes ahead of the refused step. That the option is
      // still 50 at the end shows that no field is stored before all have passed.
      Type(d, IDC_OPT_MARKER, "99");  // valid, and before the wheel step
      if (c.uncheckRow) qvtest::ClickButton(d, IDC_OPT_TEMPO_CHECK + 2);
      Type(d, c.id, c.text);
      qvtest::ClickButton(d, IDOK);
      Look(d, seen);
      // EM_GETSEL packs the start of the selection in the low word and its end in the high word,
      // so a fully selected "128" reads as MAKELONG(0, 3).
      seen.selection = DWORD(SendMessageA(GetDlgItem(d, c.id), EM_GETSEL, 0, 0));
      focused = focus.Given(c.id);
      // Windows gives no keyboard input to a disabled control, so the step of an unchecked row has
      // to be enabled again before it can be corrected.
      refusedEnabled = IsWindowEnabled(GetDlgItem(d, c.id)) != FALSE;
      qvtest::ClickButton(d, IDCANCEL);
    });
    // Asserted because the next line indexes the first box.
    ASSERT_EQ(boxes.boxes().size(), 1u) << c.text;
    EXPECT_EQ(boxes.boxes()[0].text, c.message) << c.text;
    EXPECT_TRUE(focused) << c.text;
    EXPECT_TRUE(refusedEnabled) << c.text;  // also a step whose row is off
    EXPECT_EQ(seen.selection, MAKELONG(0, lstrlenA(c.text))) << c.text;
    EXPECT_EQ(TheModuleOptions.MarkerController, 50) << c.text;
    // In the third case the wheel row was unchecked in the dialog; that must not reach the options
    // either.
    EXPECT_EQ(TheModuleOptions.ThinningSettings[ThinWheel].enabled, 1u) << c.text;
    EXPECT_EQ(LastErrorCode, 0);
    EXPECT_EQ(scratch.ValueCount(), 0u);
  }
}

TEST_F(OptionsFixture, UncheckingARowDisablesItsStepAndUpDown) {
  Seen seen;
  Run([&](HWND d) {
    qvtest::ClickButton(d, IDC_OPT_TEMPO_CHECK + 2);
    Look(d, seen);
    qvtest::ClickButton(d, IDCANCEL);
  });
  // Only the second entry, the wheel row, is off.
  EXPECT_EQ(seen.stepsEnabled, (std::vector<bool>{true, false, true, true}));
}

TEST_F(OptionsFixture, OkTakesTheEdgesOfTheRangesAndWritesTwelveValues) {
  Run([](HWND d) {
    qvtest::ClickButton(d, IDC_OPT_BRIGHTNESS);
    Type(d, IDC_OPT_MARKER, "127");
    // 64 and 2 are the two ends of the step range, and 127 above is the upper end of the marker's.
    Type(d, IDC_OPT_TEMPO_STEP + 1, "64");
    Type(d, IDC_OPT_TEMPO_STEP + 3, "2");
    qvtest::ClickButton(d, IDC_OPT_TEMPO_CHECK + 4);
    qvtest::ClickButton(d, IDOK);
  });
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(TheModuleOptions.ExpressionController, 74);
  EXPECT_EQ(TheModuleOptions.MarkerController, 127);
  // Twelve values, never the tempo switch.
  EXPECT_EQ(scratch.Numbers(), (std::map<std::string, DWORD>{{"VolB", 74}, {"PhrT", 0}, {"Ctrl", 127}, {"ITmp", 2},
                                                             {"BIVol", 1}, {"IVol", 64}, {"BIPch", 1}, {"IPch", 2},
                                                             {"BIModW", 1}, {"IModW", 2}, {"BIPan", 0},
                                                             {"IPan", 5}}));
}

TEST_F(OptionsFixture, ARenamedPluginFileStillOpensItsTemplate) {
  qvtest::ScratchFolder folder;
  // The copy is loaded as a module of its own, so the template has to be found through the handle
  // passed to Run and not through a fixed file name.
  HMODULE renamed = LoadLibraryA(folder.CopyIn(QV_PLUGIN_DLL, "Renamed.dll").c_str());
  ASSERT_NE(renamed, nullptr);
  Seen seen;
  Run(
      [&](HWND d) {
        Look(d, seen);
        qvtest::ClickButton(d, IDCANCEL);
      },
      renamed);
  EXPECT_EQ(seen.marker, "50");
  // Unloaded while folder still exists, since Windows keeps the file of a loaded DLL in use.
  FreeLibrary(renamed);
}

}  // namespace
}  // namespace qv
