// The editor's dialogs as the built plug-in carries them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "control_helpers.h"
#include "dialog_driver.h"
#include "editor_resources.h"
#include "wine_paths.h"

namespace qv {
namespace {

// Accepts the default focus and leaves other messages to the dialog manager, so the controls stay
// as the template made them.
INT_PTR CALLBACK Inert(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Creates a dialog from the plug-in's own resources and keeps it for one test. The checks in the
// constructor are EXPECT because googletest's ASSERT macros return from the function, which a
// constructor does not allow.
struct BuiltDialog {
  explicit BuiltDialog(UINT id) {
    // The up-down class must be registered before the dialog is created; a template that names an
    // unknown class makes the creation fail.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    module = LoadLibraryA(qvtest::WindowsPath(QV_PLUGIN_DLL).c_str());
    EXPECT_NE(module, nullptr);
    // The page template is a child window and needs a parent. This one is never shown, which
    // matters to how visibility is tested below.
    host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), host, Inert, 0);
    EXPECT_NE(dialog, nullptr) << GetLastError();
  }
  ~BuiltDialog() {
    // The dialog goes first: destroying the host would take its child along and leave a stale
    // handle for the second call.
    DestroyWindow(dialog);
    DestroyWindow(host);
    FreeLibrary(module);
  }
  RECT Mapped(int x, int y, int w, int h) const {
    // Maps the right and bottom edges, not the width and height. Each value is rounded by itself,
    // so this can differ by a pixel from ExpectedPlace, which maps the size: at a base width of 7,
    // x 3 and w 3 give an edge of 6 * 7 / 4, rounded to 11, against 5 + 5 = 10.
    RECT r{x, y, x + w, y + h};
    MapDialogRect(dialog, &r);
    return r;
  }
  RECT Placed(HWND control) const {
    RECT r;
    GetWindowRect(control, &r);
    // A RECT is passed as its two corner points, turned from screen to dialog coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  HMODULE module;
  HWND host, dialog;
};

std::string ClassOf(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  return name;
}

// Texts of the controls without an identifier of their own (labels, groups).
std::vector<std::string> FixedTexts(HWND dialog) {
  std::vector<std::string> texts;
  // Controls declared with the identifier -1 report 0xFFFF in the low word, whether the template
  // stored 16 or 32 bits.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (LOWORD(GetDlgCtrlID(c)) == 0xFFFF) texts.push_back(fw::WindowText(c));
  return texts;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& b) {
  if (EqualRect(&a, &b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << "," << a.right << "," << a.bottom
                                       << ") is not (" << b.left << "," << b.top << "," << b.right << "," << b.bottom
                                       << ")";
}

// One control as the template should make it. The type is a number in the low style bits and must
// match exactly, while flags are independent bits that may have others beside them. BS_PUSHLIKE,
// for instance, lies outside BS_TYPEMASK, so a push-like toggle has the type BS_AUTOCHECKBOX and
// carries BS_PUSHLIKE in flags.
struct Expected {
  int id;
  const char* cls;
  DWORD type;   // compared under the class's type mask
  DWORD flags;  // all set
  const char* text;  // nullptr: not compared
  bool visible;
};

constexpr DWORD kPush = BS_PUSHBUTTON, kToggle = BS_AUTOCHECKBOX;

std::vector<Expected> PageControls() {
  std::vector<Expected> e = {
      {IDC_CATEGORY, "ComboBox", CBS_DROPDOWNLIST, CBS_SORT | WS_TABSTOP, nullptr, true},
      {IDC_STYLE, "ComboBox", CBS_DROPDOWNLIST, CBS_SORT | WS_TABSTOP, nullptr, true},
      {IDC_INITIAL_COLUMN, "Button", kPush, 0, "initial", true},
      {IDC_MUTE_COLUMN, "Button", kPush, 0, "m", true},
      {IDC_DEPTH_COLUMN, "Button", kPush, 0, "dpth", true},
      {IDC_RANDOM_COLUMN, "Button", kPush, 0, "rnd", true},
      {IDC_VARIABLE_LABEL, "Static", SS_LEFT, 0, "Variable", true},
      {IDC_CLEAR, "Button", kPush, 0, "Clear", true},
      {IDC_OPTIONS, "Button", kPush, 0, "Options...", true},
      {IDC_HELP_BUTTON, "Button", kPush, 0, "Help...", true},
      {IDC_TEST_EXAMPLE, "Static", SS_LEFT, 0, "", true},
      {IDC_DESCRIPTION, "Edit", 0, ES_MULTILINE | ES_READONLY | WS_VSCROLL, "", true},
      {IDC_REGULATOR0_FRAME, "Static", SS_BLACKFRAME, 0, nullptr, false},
      {IDC_REGULATOR1_FRAME, "Static", SS_BLACKFRAME, 0, nullptr, false},
      {IDC_SLIDER_FRAME, "Static", SS_BLACKFRAME, 0, nullptr, false},
      {IDC_VALUE_EDITOR, "Edit", 0, ES_CENTER | ES_NUMBER, "", false},
      {IDC_VALUE_SPIN, "msctls_updown32", 0, 0, nullptr, false},
  };
  const char* initialTexts[] = {"", "", "del", "del", ""};
  // The rows are numbered upwards from their start, so their lengths are bounded by the next
  // identifier in use: a sixth initial button would get 1055 + 5 = 1060, the Help button's number,
  // and a seventh random button 1020 + 6 = 1026, that of Clear.
  for (int k = 0; k < 5; ++k) {
    e.push_back({IDC_KEEP_START + k, "Button", kToggle, BS_PUSHLIKE | WS_TABSTOP, "i", true});
    e.push_back({IDC_INITIAL_START + k, "Button", kPush, 0, initialTexts[k], true});
  }
  for (int k = 0; k < 7; ++k) {
    e.push_back({IDC_MUTE_START + k, "Button", kToggle, BS_PUSHLIKE | WS_TABSTOP, "m", true});
    e.push_back({IDC_DEPTH_START + k, "Button", kPush, 0, "", true});
  }
  for (int k = 0; k < 6; ++k) e.push_back({IDC_RANDOM_START + k, "Button", kPush, 0, "", true});
  // Relies on the identifiers from 1105 to 1117 being consecutive; the loop yields 13 fields.
  for (int id = IDC_REQ_TEMPO; id <= IDC_ACT_NOTES_DEC; ++id) e.push_back({id, "Static", SS_CENTER, 0, "", true});
  for (int id = IDC_AXIS_R0X; id <= IDC_AXIS_R1Y; ++id)
    e.push_back({id, "ComboBox", CBS_DROPDOWNLIST, WS_TABSTOP, nullptr, true});
  return e;
}

// The style bits that hold a class's type. For a combo box these are the lowest two, where
// CBS_DROPDOWNLIST is 3. Other classes get 0, so their expected type has to be 0 as well.
DWORD TypeMask(const std::string& cls) {
  if (cls == "Button") return BS_TYPEMASK;
  if (cls == "Static") return SS_TYPEMASK;
  if (cls == "ComboBox") return 3;
  return 0;
}

void ExpectControls(HWND dialog, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    HWND c = GetDlgItem(dialog, e.id);
    // A missing control ends this helper, since the checks after it need the window; the calling
    // test still goes on.
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(ClassOf(c), e.cls) << e.id;
    const DWORD style = DWORD(GetWindowLongA(c, GWL_STYLE));
    EXPECT_EQ(style & TypeMask(e.cls), e.type) << e.id;
    EXPECT_EQ(style & e.flags, e.flags) << e.id;
    if (e.text) {
      EXPECT_EQ(fw::WindowText(c), e.text) << e.id;
    }
    // Reads the control's own style bit. IsWindowVisible also asks the parents and would answer no
    // for every control under the hidden host.
    EXPECT_EQ((style & WS_VISIBLE) != 0, e.visible) << e.id;
  }
}

// The tests name the controls; the numbers behind the names are fixed (a
// host's frame finds its OK as control 1), so they are pinned here once.
TEST(EditorResources, TheControlsKeepTheirNumbers) {
  // 1043 and 1044 appear twice, once for the page and once for the options dialog. That works
  // because an identifier is looked up within one dialog. For rows of controls only the first
  // number is pinned.
  const std::pair<int, int> numbers[] = {
      {IDC_CATEGORY, 1048},        {IDC_STYLE, 1047},           {IDC_INITIAL_COLUMN, 1027},
      {IDC_MUTE_COLUMN, 1017},     {IDC_DEPTH_COLUMN, 1018},    {IDC_RANDOM_COLUMN, 1019},
      {IDC_VARIABLE_LABEL, 1039},  {IDC_CLEAR, 1026},           {IDC_OPTIONS, 1046},
      {IDC_HELP_BUTTON, 1060},     {IDC_TEST_EXAMPLE, 1118},    {IDC_DESCRIPTION, 1002},
      {IDC_REGULATOR0_FRAME, 1032}, {IDC_REGULATOR1_FRAME, 1033}, {IDC_SLIDER_FRAME, 1037},
      {IDC_VALUE_EDITOR, 1043},    {IDC_VALUE_SPIN, 1044},      {IDC_KEEP_START, 1049},
      {IDC_INITIAL_START, 1055},   {IDC_MUTE_START, 1065},      {IDC_DEPTH_START, 1004},
      {IDC_RANDOM_START, 1020},    {IDC_REQ_TEMPO, 1105},       {IDC_REQ_DURATIONS, 1106},
      {IDC_REQ_VELOCITY, 1107},    {IDC_REQ_EXPRESSION, 1108},  {IDC_REQ_SCORE_TYPE, 1109},
      {IDC_REQ_PHRASE_MARK, 1110}, {IDC_REQ_NOTES_RANGE, 1111}, {IDC_REQ_TIME_BASE, 1112},
      {IDC_REQ_METER, 1113},       {IDC_ACT_NOTES_GEN, 1114},   {IDC_ACT_SOLO_TRANSF, 1115},
      {IDC_ACT_NOTES_DEL, 1116},   {IDC_ACT_NOTES_DEC, 1117},   {IDC_AXIS_R0X, 1028},
      {IDC_AXIS_R0Y, 1029},        {IDC_AXIS_R1X, 1030},        {IDC_AXIS_R1Y, 1031},
      {IDC_OPT_HELP, 1036},        {IDC_OPT_MARKER, 1043},      {IDC_OPT_MARKER_SPIN, 1044},
      {IDC_OPT_TEMPO_CHECK, 1124}, {IDC_OPT_TEMPO_STEP, 1129},  {IDC_OPT_TEMPO_SPIN, 1134},
      {IDC_OPT_VOLUME, 1139},      {IDC_OPT_EXPRESSION, 1140},  {IDC_OPT_BREATH, 1141},
      {IDC_OPT_BRIGHTNESS, 1142},  {IDOK, 1},                   {IDCANCEL, 2},
  };
  for (const auto& [id, number] : numbers) EXPECT_EQ(id, number);
}

TEST(EditorResources, ThePageTemplateHoldsEveryControlWithItsKindStyleAndText) {
  BuiltDialog page(IDD_PROPPAGE);
  ExpectControls(page.dialog, PageControls());
  const DWORD style = DWORD(GetWindowLongA(page.dialog, GWL_STYLE));
  EXPECT_TRUE(style & WS_CHILD);
  // WS_CAPTION consists of two bits, one of them WS_BORDER; the check demands that none of the
  // bits in the mask is set.
  EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
  const auto texts = FixedTexts(page.dialog);
  for (const char* label : {"Start Time", "Durations", "Velocity", "Expression*", "Wheel", "Modulation", "Panning",
                            "Style Requirements", "Tempo", "Score Type", "Phrase Mark.", "Notes Range", "Meter",
                            "Time Base", "Special Style Actions", "Notes Gen.", "Solo Transf.", "Notes Del.",
                            "Notes Dec.", "Test Examples (***.mid)"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  // One label for each of the four axis lists, so a single find would not notice a missing one.
  for (const char* axis : {"X:", "Y:"}) EXPECT_EQ(std::count(texts.begin(), texts.end(), axis), 2) << axis;
}

TEST(EditorResources, ThePageIs279By256DialogUnitsWithSquareRegulatorsAndASliderFrame) {
  BuiltDialog page(IDD_PROPPAGE);
  RECT client;
  GetClientRect(page.dialog, &client);
  EXPECT_TRUE(SameRect(client, page.Mapped(0, 0, 279, 256)));
  for (int frame : {IDC_REGULATOR0_FRAME, IDC_REGULATOR1_FRAME}) {
    const RECT r = page.Placed(GetDlgItem(page.dialog, frame));
    // Compared in pixels, because horizontal and vertical dialog units scale differently with the
    // font: equal numbers in the template would not promise a square.
    EXPECT_EQ(r.right - r.left, r.bottom - r.top) << frame;
  }
  const RECT slider = page.Placed(GetDlgItem(page.dialog, IDC_SLIDER_FRAME));
  // Pixels with some tolerance, as the size follows from the dialog font.
  EXPECT_NEAR(slider.right - slider.left, 240, 8);
  EXPECT_NEAR(slider.bottom - slider.top, 30, 4);
}

// Width in pixels of a text in the dialog's font.
int TextWidth(HWND dialog, const std::string& text) {
  HDC dc = GetDC(dialog);
  // A fresh context has the system font selected, so the dialog's font must be selected before
  // measuring, and the old one put back before the release.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return size.cx;
}

// The longest of texts in the dialog's font.
std::pair<std::string, int> Widest(HWND dialog, const std::vector<std::string>& texts) {
  // Starting at -1 lets even a text of width 0 win over the start value. On a tie the earlier text
  // stays, and an empty list returns -1, which would pass any upper limit.
  std::pair<std::string, int> widest{"", -1};
  for (const std::string& t : texts) {
    const int w = TextWidth(dialog, t);
    if (w > widest.second) widest = {t, w};
  }
  return widest;
}

// Every text "low...high" of two different note-length names.
std::vector<std::string> NoteLengthPairs() {
  const char* names[] = {"8/1", "7/1", "6/1",  "5/1", "4/1",   "3/1",  "2/1",   "1/1",  "1/2", "1/4",
                         "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T", "1/64", "1/64T"};
  // 19 names give 19 * 18 = 342 pairs, in both orders. Equal names are left out because such a
  // range shows as one name, which is shorter than any pair.
  std::vector<std::string> pairs;
  for (const char* low : names)
    for (const char* high : names)
      if (std::string(low) != high) pairs.push_back(std::string(low) + "..." + high);
  return pairs;
}

TEST(EditorResources, EveryAxisListAndValueFieldShowsItsLongestTextWhole) {
  BuiltDialog page(IDD_PROPPAGE);
  const std::vector<std::string> rows = {"Start Time", "Durations",  "Velocity", "Expression*",
                                         "Wheel",      "Modulation", "Variable"};
  // Three-digit bounds, a minus sign included.
  const std::vector<std::string> ranges = {"-888...-888", "100...250"};
  // A control and the texts it may have to show; only the widest of them is compared with the
  // room.
  struct Field {
    int id;
    std::vector<std::string> texts;
  };
  const Field axisLists[] = {{IDC_AXIS_R0X, rows}, {IDC_AXIS_R0Y, rows}, {IDC_AXIS_R1X, rows}, {IDC_AXIS_R1Y, rows}};
  const Field valueFields[] = {{IDC_REQ_TEMPO, ranges},       {IDC_REQ_DURATIONS, NoteLengthPairs()},
                               {IDC_REQ_VELOCITY, ranges},    {IDC_REQ_EXPRESSION, ranges},
                               {IDC_REQ_NOTES_RANGE, ranges}, {IDC_REQ_TIME_BASE, {"Indifferent", "-888"}}};
  for (const Field& list : axisLists) {
    HWND combo = GetDlgItem(page.dialog, list.id);
    const auto [text, width] = Widest(page.dialog, list.texts);
    // GetComboBoxInfo fails unless the structure's size is filled in first.
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(combo, &info)) << list.id;
    // Closed: the item's place inside the field, a pixel of room on each side.
    EXPECT_LE(width, info.rcItem.right - info.rcItem.left - 2) << list.id << " closed, " << text;
    // Dropped: the list less its border and a scroll bar.
    const int dropped = int(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0));
    // For example, a list 100 pixels wide with borders of 1 and a scroll bar of 17 leaves 100 - 2
    // - 17 - 2 = 79 pixels for the text.
    EXPECT_LE(width, dropped - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL) - 2)
        << list.id << " dropped, " << text;
  }
  // A value field draws its text centred inside its one-pixel frame.
  for (const Field& field : valueFields) {
    RECT client;
    GetClientRect(GetDlgItem(page.dialog, field.id), &client);
    const auto [text, width] = Widest(page.dialog, field.texts);
    // A client rectangle starts at 0, so its right side is the width; the 2 are the frame's left
    // and right pixels.
    EXPECT_LE(width, client.right - 2) << field.id << " " << text;
  }
  // The style's free texts get the whole column beside their labels.
  RECT column;
  GetClientRect(GetDlgItem(page.dialog, IDC_REQ_TEMPO), &column);
  for (int id : {IDC_REQ_SCORE_TYPE, IDC_REQ_PHRASE_MARK, IDC_REQ_METER, IDC_ACT_NOTES_GEN, IDC_ACT_SOLO_TRANSF,
                 IDC_ACT_NOTES_DEL, IDC_ACT_NOTES_DEC}) {
    RECT client;
    GetClientRect(GetDlgItem(page.dialog, id), &client);
    // These texts have no fixed longest form to measure, so the field is only required to be as
    // wide as the tempo field.
    EXPECT_EQ(client.right, column.right) << id;
  }
}

// A control of the options dialog, with its place and size in dialog units.
struct OptionsControl {
  int id;  // -1: found by its text
  const char* cls;
  const char* text;
  int x, y, w, h;
};

// The order is part of the expectation: entry i is compared with child window i, and each up-down
// must directly follow its edit. The identifier blocks hold five rows each without gaps (1124 to
// 1128, 1129 to 1133, 1134 to 1138), so offset 5 already belongs to the next block. Rows 0 and 1
// share one place; the styles test requires row 0 to be hidden and disabled.
const OptionsControl kOptions[] = {
    {IDOK, "Button", "OK", 70, 155, 40, 12},
    {IDCANCEL, "Button", "Cancel", 117, 155, 40, 12},
    {IDC_OPT_HELP, "Button", "Help", 3, 155, 40, 12},
    {-1, "Button", "Expression* MIDI Message", 3, 3, 154, 42},
    {IDC_OPT_VOLUME, "Button", "Volume (7)", 15, 16, 64, 10},
    {IDC_OPT_EXPRESSION, "Button", "Expression (11)", 91, 16, 64, 10},
    {IDC_OPT_BREATH, "Button", "Breath (2)", 15, 31, 64, 10},
    {IDC_OPT_BRIGHTNESS, "Button", "Brightness (74)", 91, 31, 64, 10},
    {-1, "Button", "Phrase Marker", 3, 47, 154, 29},
    {IDC_OPT_MARKER, "Edit", nullptr, 91, 57, 40, 12},
    {IDC_OPT_MARKER_SPIN, "msctls_updown32", nullptr, 120, 57, 11, 14},
    {IDC_OPT_TEMPO_CHECK, "Button", "Tempo", 15, 89, 56, 10},
    {IDC_OPT_TEMPO_STEP, "Edit", nullptr, 91, 87, 40, 12},
    {IDC_OPT_TEMPO_SPIN, "msctls_updown32", nullptr, 121, 86, 11, 14},
    {IDC_OPT_TEMPO_CHECK + 1, "Button", "Expression*", 15, 89, 56, 10},
    {IDC_OPT_TEMPO_STEP + 1, "Edit", nullptr, 91, 87, 40, 12},
    {IDC_OPT_TEMPO_SPIN + 1, "msctls_updown32", nullptr, 121, 86, 11, 14},
    {IDC_OPT_TEMPO_CHECK + 2, "Button", "Wheel", 15, 104, 56, 10},
    {IDC_OPT_TEMPO_STEP + 2, "Edit", nullptr, 91, 102, 40, 12},
    {IDC_OPT_TEMPO_SPIN + 2, "msctls_updown32", nullptr, 121, 102, 11, 14},
    {IDC_OPT_TEMPO_CHECK + 3, "Button", "Modulation", 15, 119, 56, 10},
    {IDC_OPT_TEMPO_STEP + 3, "Edit", nullptr, 91, 117, 40, 12},
    {IDC_OPT_TEMPO_SPIN + 3, "msctls_updown32", nullptr, 121, 115, 11, 14},
    {IDC_OPT_TEMPO_CHECK + 4, "Button", "Panning", 15, 134, 56, 10},
    {IDC_OPT_TEMPO_STEP + 4, "Edit", nullptr, 91, 132, 40, 12},
    {IDC_OPT_TEMPO_SPIN + 4, "msctls_updown32", nullptr, 121, 131, 11, 14},
    {-1, "Button", "Auto Optimization", 3, 77, 154, 73},
    {-1, "Static", "Controller N", 15, 59, 70, 8},
};

INT_PTR CALLBACK EndsOnCancel(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // A modal dialog stays open until its procedure calls EndDialog; the value given here becomes
  // the result of DialogBoxParamA.
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return message == WM_INITDIALOG;
}

// The state of one child window, copied while it exists. The handles outlive their windows and
// serve only for comparing a buddy with the edit before it.
struct ChildSnapshot {
  HWND handle;
  int id;
  std::string cls, text;
  DWORD style, exStyle;
  RECT placed;
  HWND buddy;  // of an up-down
};

// What the modal options dialog shows, read by a driver while it is open.
struct OptionsSnapshot {
  // Find and ById return pointers into children, valid while the snapshot lives and the list does
  // not grow; both return nullptr when nothing matches.
  std::string caption;
  DWORD style = 0;
  RECT client{}, mappedClient{};
  std::vector<ChildSnapshot> children;  // in template order
  std::vector<RECT> expectedPlaces;     // of kOptions, by the dialog's units
  const ChildSnapshot* Find(const OptionsControl& c) const {
    for (const ChildSnapshot& child : children)
      if (c.id == -1 ? child.id == 0xFFFF && child.text == c.text : child.id == c.id) return &child;
    return nullptr;
  }
  const ChildSnapshot* ById(int id) const {
    for (const ChildSnapshot& child : children)
      if (child.id == id) return &child;
    return nullptr;
  }
};

// The dialog manager places a control at its mapped origin with its mapped size.
RECT ExpectedPlace(HWND dialog, int x, int y, int w, int h) {
  // The last two fields carry a width and a height through the mapping, not edges; the next line
  // adds them to the mapped origin.
  RECT units{x, y, w, h};
  MapDialogRect(dialog, &units);
  return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
}

OptionsSnapshot SnapshotOfOptions() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  HMODULE module = LoadLibraryA(qvtest::WindowsPath(QV_PLUGIN_DLL).c_str());
  EXPECT_NE(module, nullptr);
  OptionsSnapshot shot;
  {
    // The driver must exist before the dialog opens, because DialogBoxParamA does not return until
    // the dialog has ended. The callback does all its reading first and clicks Cancel last.
    qvtest::DialogDriver driver([&shot](HWND d) {
      char caption[32] = {};
      GetWindowTextA(d, caption, sizeof caption);
      shot.caption = caption;
      shot.style = DWORD(GetWindowLongA(d, GWL_STYLE));
      GetClientRect(d, &shot.client);
      shot.mappedClient = ExpectedPlace(d, 0, 0, 160, 170);
      for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        ChildSnapshot child{c, LOWORD(GetDlgCtrlID(c)), ClassOf(c), fw::WindowText(c),
                            DWORD(GetWindowLongA(c, GWL_STYLE)), DWORD(GetWindowLongA(c, GWL_EXSTYLE)), {}, nullptr};
        GetWindowRect(c, &child.placed);
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&child.placed), 2);
        // Asked of up-downs only: the message number lies in the range that each window class
        // defines for itself.
        if (child.cls == "msctls_updown32") child.buddy = reinterpret_cast<HWND>(SendMessageA(c, UDM_GETBUDDY, 0, 0));
        shot.children.push_back(child);
      }
      // The places are computed here since the mapping needs the live dialog and its font.
      for (const OptionsControl& c : kOptions) shot.expectedPlaces.push_back(ExpectedPlace(d, c.x, c.y, c.w, c.h));
      qvtest::ClickButton(d, IDCANCEL);
    });
    // A dialog that could not be created returns -1 and fails this check, with the snapshot left
    // empty.
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_OPTIONS), nullptr, EndsOnCancel, 0), IDCANCEL);
    EXPECT_FALSE(driver.timedOut());
  }
  FreeLibrary(module);
  return shot;
}

TEST(EditorResources, TheOptionsControlsSitWhereTheTemplateSaysInTemplateOrder) {
  const OptionsSnapshot shot = SnapshotOfOptions();
  EXPECT_EQ(shot.caption, "Options");
  EXPECT_TRUE(SameRect(shot.client, shot.mappedClient));
  // Fatal, because the loop below indexes children by the positions of kOptions.
  ASSERT_EQ(shot.children.size(), std::size(kOptions));
  for (size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionsControl& c = kOptions[i];
    const ChildSnapshot& child = shot.children[i];  // template order is z-order
    const std::string what = std::to_string(c.id) + " " + (c.text ? c.text : "");
    EXPECT_EQ(child.id, c.id == -1 ? 0xFFFF : c.id) << what;
    EXPECT_EQ(child.cls, c.cls) << what;
    if (c.text) {
      EXPECT_EQ(child.text, c.text) << what;
    }
    const RECT& expected = shot.expectedPlaces[i];
    if (child.cls == "msctls_updown32") {
      // An up-down takes the edit before it as its buddy and moves to the
      // buddy's right edge, within the edit's place.
      ASSERT_GT(i, 0u);
      // The child just before the up-down has to be its buddy, which ties the pair to the template
      // order.
      EXPECT_EQ(child.buddy, shot.children[i - 1].handle) << what;
      EXPECT_LE(child.placed.left, shot.children[i - 1].placed.right) << what;
      // Measured against the edit's full template width, since the edit itself has been narrowed.
      // The marker's edit spans 91 to 131 units, so its up-down must end within 2 pixels of unit
      // 131.
      EXPECT_NEAR(child.placed.right, shot.expectedPlaces[i - 1].right, 2) << what;
    } else if (i + 1 < std::size(kOptions) && std::string(kOptions[i + 1].cls) == "msctls_updown32") {
      // The buddy keeps its place and gives up its right end.
      EXPECT_EQ(child.placed.left, expected.left) << what;
      EXPECT_EQ(child.placed.top, expected.top) << what;
      EXPECT_EQ(child.placed.bottom, expected.bottom) << what;
      // Strictly less: an edit that kept its full width would mean that no up-down had attached
      // itself to it.
      EXPECT_LT(child.placed.right, expected.right) << what;
    } else {
      EXPECT_TRUE(SameRect(child.placed, expected)) << what;
    }
  }
}

TEST(EditorResources, TheOptionsControlsHaveTheirStyles) {
  const OptionsSnapshot shot = SnapshotOfOptions();
  auto style = [&](int id) {
    const ChildSnapshot* child = shot.ById(id);
    EXPECT_NE(child, nullptr) << id;
    // A missing control counts as style 0, which satisfies the EXPECT_FALSE checks below; the
    // failure above is what reports it.
    return child ? child->style : 0;
  };
  EXPECT_EQ(style(IDOK) & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
  for (int id = IDC_OPT_VOLUME; id <= IDC_OPT_BRIGHTNESS; ++id) {
    EXPECT_EQ(style(id) & BS_TYPEMASK, DWORD(BS_AUTORADIOBUTTON)) << id;
    // Windows itself gives WS_TABSTOP to a radio button once it is checked, so this holds only as
    // long as none of the four is.
    EXPECT_FALSE(style(id) & WS_TABSTOP) << id;
  }
  EXPECT_EQ(style(IDC_OPT_MARKER) & (ES_CENTER | WS_TABSTOP | ES_AUTOHSCROLL),
            DWORD(ES_CENTER | WS_TABSTOP | ES_AUTOHSCROLL));
  // An edit shows its border as a sunken client edge.
  EXPECT_TRUE((style(IDC_OPT_MARKER) & WS_BORDER) || (shot.ById(IDC_OPT_MARKER)->exStyle & WS_EX_CLIENTEDGE));
  for (int id : {IDC_OPT_TEMPO_CHECK, IDC_OPT_TEMPO_STEP, IDC_OPT_TEMPO_SPIN}) {
    EXPECT_FALSE(style(id) & WS_VISIBLE) << id;
    EXPECT_TRUE(style(id) & WS_DISABLED) << id;
  }
  // Offsets 1 to 4 are Expression*, Wheel, Modulation and Panning; offset 0 is the tempo row
  // checked above.
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(style(IDC_OPT_TEMPO_CHECK + row) & (BS_TYPEMASK | WS_TABSTOP), DWORD(BS_AUTOCHECKBOX | WS_TABSTOP))
        << row;
    EXPECT_TRUE(style(IDC_OPT_TEMPO_STEP + row) & WS_TABSTOP) << row;
  }
  // UDS_SETBUDDYINT makes the up-down write its position into the edit, and UDS_NOTHOUSANDS keeps
  // separators out of that number. The buddy itself is checked in the placement test.
  for (int id : {IDC_OPT_MARKER_SPIN, IDC_OPT_TEMPO_SPIN, IDC_OPT_TEMPO_SPIN + 1, IDC_OPT_TEMPO_SPIN + 2,
                 IDC_OPT_TEMPO_SPIN + 3, IDC_OPT_TEMPO_SPIN + 4})
    EXPECT_EQ(style(id) & (UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS),
              DWORD(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS)) << id;
  for (const char* group : {"Expression* MIDI Message", "Phrase Marker"}) {
    // Find looks only at the identifier and the text, so the place can be zero.
    const ChildSnapshot* box = shot.Find(OptionsControl{-1, "Button", group, 0, 0, 0, 0});
    ASSERT_NE(box, nullptr) << group;
    // WS_GROUP starts a new group and thereby ends the one before. The first box precedes the four
    // radio buttons and the second follows them, so arrow keys and automatic unchecking stay among
    // those four.
    EXPECT_TRUE(box->style & WS_GROUP) << group;
  }
  // Compared with the whole mask, as a plain truth test would pass with any one of these bits set.
  EXPECT_EQ(shot.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
            DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
}

}  // namespace
}  // namespace qv
