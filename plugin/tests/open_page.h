#pragma once
// The real plug-in's page open in a test frame on a connected filter, its
// folder holding the page's style tree and two rule modules (rule 0 passes
// the list on, rule 26 appends). The user's actions reach the controls as
// the system's messages: button clicks, typed characters, keys posted
// through the frame's loop, list picks, presses and drags of the pointer.
// What they did is read back through the filter's saved state, its dirty
// flags, the page's and the site's notices.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "class_ids.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "grad_btn.h"
#include "held_left_button.h"
#include "message_box_catcher.h"
#include "module_symbol.h"
#include "page_controls.h"
#include "page_styles.h"
#include "property_frame.h"
#include "rule_filter.h"
#include "screen_capture.h"
#include "slider.h"

namespace qv {

class OpenPage : public RuleFilter {
 protected:
  void SetUp() override {
    Install(QV_FAKE_RULE_DLL, 0);
    Install(QV_FAKE_RULE_APPENDER, 26);
    PutPageStyles(plugin.folder.path());
  }
  void TearDown() override {
    frame.reset();
    if (page) page->Release();
    RuleFilter::TearDown();
  }

  // Connects the filter, loads a state naming the style and opens the page
  // on it; the marks of the opening are forgotten.
  void Open(const std::string& category, const std::string& style, const PageSettings& settings = {}) {
    Open(PageState(FreshStateBytes(), category, style, settings));
  }
  // Once the page is open, the page closes, the filter loads the state and
  // the page opens again.
  void Open(const std::vector<uint8_t>& state) {
    if (!filter) {
      ASSERT_NO_FATAL_FAILURE(Start(state));
      ASSERT_EQ(plugin.module.Create(CLSID_MidiFilterPropPage, IID_IPropertyPage, reinterpret_cast<void**>(&page)),
                S_OK);
      IUnknown* object = filter;
      ASSERT_EQ(page->SetObjects(1, &object), S_OK);
    } else {
      frame.reset();
      ASSERT_EQ(LoadState(filter, state), S_OK);
    }
    frame = std::make_unique<qvtest::PropertyFrame>(page);
    ASSERT_EQ(frame->activateResult(), S_OK);
    window = frame->PageWindow();
    ASSERT_NE(window, nullptr);
    Pump();
    Settle();
  }

  // Marks so far forgotten: the page and the filter clean, no notices.
  void Settle() {
    frame->statusChanges.clear();
    page->Apply();
    SavedState(filter);
  }

  HWND Item(int id) const { return GetDlgItem(window, id); }
  void Pump(DWORD ms = 30) const { qvtest::PumpMessages(ms); }

  // A click as the mouse gives it: BM_CLICK.
  void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
  // Characters typed into the value editor.
  void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) SendMessageA(Editor(), WM_CHAR, WPARAM(uint8_t(*k)), 1);
  }
  // A key pressed and released on a window (the focused one by default),
  // through the loop.
  void Key(WPARAM key, HWND target = GetFocus()) {
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, LPARAM(0xC0000001));
    Pump();
  }
  // A left press and release on the middle of a control, through the loop.
  void PressOn(int id) {
    RECT r;
    GetClientRect(Item(id), &r);
    POINT centre{r.right / 2, r.bottom / 2};
    POINT screen = centre;
    ClientToScreen(Item(id), &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    PostMessageA(Item(id), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    Pump();
  }
  // An item picked in a drop-down list as the user picks it.
  void Pick(int id, int index) {
    SendMessageA(Item(id), CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(Item(id)));
    Pump();
  }
  void Pick(int id, const std::string& text) {
    Pick(id, int(SendMessageA(Item(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()))));
  }

  // The slider shares its identifier with the description field.
  HWND Slider() const {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassNameA(child, cls, sizeof cls);
      if (GetDlgCtrlID(child) == IDC_SLIDER && lstrcmpiA(cls, "Edit") != 0) return child;
    }
    return nullptr;
  }
  HWND Control(int id) const { return id == IDC_SLIDER ? Slider() : Item(id); }
  // The child of the regulator or slider at id that the user grabs.
  HWND Knob(int id) const { return GetWindow(Control(id), GW_CHILD); }
  // Grabs the knob, moves the pointer by (dx, dy) with the button held and
  // lets go.
  void Drag(int id, int dx, int dy) {
    qvtest::HeldLeftButton held(frame->hwnd());
    HWND knob = Knob(id);
    PostMessageA(knob, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    Pump();
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x + dx, p.y + dy);
    PostMessageA(knob, WM_MOUSEMOVE, MK_LBUTTON, 0);
    Pump();
    PostMessageA(knob, WM_LBUTTONUP, 0, 0);
    Pump();
  }
  // Where a knob's centre is, in its regulator's client area.
  POINT KnobCentre(int id) const {
    RECT r;
    GetWindowRect(Knob(id), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(Control(id), &p);
    return p;
  }

  FilterState Saved() {
    const std::vector<uint8_t> bytes = SavedState(filter);
    FilterState state = {};
    EXPECT_EQ(bytes.size(), sizeof state);
    if (bytes.size() == sizeof state) std::memcpy(&state, bytes.data(), sizeof state);
    return state;
  }
  // IsDirty of the filter, which Saved clears.
  HRESULT FilterDirty() {
    IPersistStream* persist = nullptr;
    filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
    const HRESULT dirty = persist->IsDirty();
    persist->Release();
    return dirty;
  }
  size_t Marks() const { return frame->statusChanges.size(); }

  // The plug-in's object behind one of the page's windows, read in place:
  // a value button paints a caption of its own that no message reads.
  template <typename Control>
  const Control* Object(HWND control) const {
    using FromHandle = fw::Window* (*)(HWND);
    auto fromHandle = reinterpret_cast<FromHandle>(
        qvtest::FindModuleVariable(plugin.module.handle(), "_ZN2fw6Window10FromHandleEP6HWND__"));
    EXPECT_NE(fromHandle, nullptr) << "the plug-in file has no symbol for fw::Window::FromHandle";
    return fromHandle ? static_cast<const Control*>(fromHandle(control)) : nullptr;
  }
  std::string Caption(int id) const {
    const CGradBtn* button = Object<CGradBtn>(Item(id));
    return button ? button->caption : "(none)";
  }
  uint32_t Face(int id) const {
    const CGradBtn* button = Object<CGradBtn>(Item(id));
    return button ? button->faceIndex : 99;
  }
  int32_t SliderValue() const {
    const CSlider* slider = Object<CSlider>(Slider());
    return slider ? slider->sliderValue : -1;
  }
  HWND Editor() const { return Item(IDC_VALUE_EDITOR); }
  bool EditorOpen() const { return IsWindowVisible(Editor()) != FALSE; }
  // The editor's spin (the template's hidden up-down has its identifier too).
  HWND Spin() const {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgCtrlID(child) == IDC_VALUE_SPIN && HWND(SendMessageA(child, UDM_GETBUDDY, 0, 0)) == Editor())
        return child;
    return nullptr;
  }
  std::pair<int, int> SpinRange() const {
    int low = -1, high = -1;
    SendMessageA(Spin(), UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
    return {low, high};
  }
  bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

  IPropertyPage* page = nullptr;
  std::unique_ptr<qvtest::PropertyFrame> frame;
  HWND window = nullptr;
};

}  // namespace qv
