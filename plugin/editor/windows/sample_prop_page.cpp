/*
 * Implements the property page: the COM calls of the host on one side, the dialog's controls and
 * the filter's state on the other. SetObjects binds a filter, Activate creates the window, and
 * OnInitDialog then builds the drawing objects, lends them to the controls and shows the state
 * through RefreshFromFilter. User changes are reported with SetPageModified, and Apply writes the
 * state out. Without a bound filter the page opens with its template's contents only. Registering
 * the page in the filter and withdrawing it both happen under the filter's state lock, as
 * processing calls read that mark.
 */
#include "sample_prop_page.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "application.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "html_help.h"
#include "live_filters.h"
#include "midi_filter.h"
#include "module_objects.h"
#include "module_options_store.h"
#include "options_dialog.h"
#include "style_name_field.h"
#include "style_reader.h"

namespace qv {
namespace {

constexpr char kPageTitle[] = "Tessaro v2.0";
constexpr size_t kTitleBytes = 256;
// The rows in the axis lists, in row order.
constexpr const char* kRowNames[7] = {"Start Time", "Durations", "Velocity", "Expression*",
                                      "Wheel",      "Modulation", "Variable"};

INT_PTR CALLBACK AnswersEverything(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

// The pixel size of the page's template, or 100 x 100 when it cannot be made.
SIZE MeasurePage() {
  // The fallback is set first, so a failed creation still reports a usable size.
  SIZE size{100, 100};
  fw::InitCommonControlsOnce();  // the template's up-down
  // The template is turned into a real window just to be measured, so this works before the page
  // itself is open; it is destroyed again below.
  HWND measure = CreateDialogParamA(fw::Window::ThisModule(), MAKEINTRESOURCEA(IDD_PROPPAGE), GetDesktopWindow(),
                                    AnswersEverything, 0);
  if (!measure) return size;
  RECT r;
  GetWindowRect(measure, &r);
  size = SIZE{r.right - r.left, r.bottom - r.top};
  DestroyWindow(measure);
  return size;
}

// Selects the first item that begins with name (any case), else item 0,
// and takes the selected item's text as the name; empty without one.
bool SelectByPrefix(HWND list, char (&name)[kStyleNameSize]) {
  // A miss is negative and falls back to item 0, so a stored name that is no longer in the list is
  // replaced by the first entry's text.
  const int found = fw::ComboFindPrefix(list, StyleNameText(name));
  fw::ComboSelect(list, found >= 0 ? found : 0);
  // Read back rather than assumed, because an empty list has no item 0 to select.
  const int selected = fw::ComboSelection(list);
  StoreStyleName(name, selected >= 0 ? fw::ComboItemText(list, selected) : std::string());
  return selected >= 0;
}

}  // namespace

CMFCSamplePropPage::CMFCSamplePropPage(CMFCMidiFilter* filter)
    : Dialog(fw::Window::ThisModule(), IDD_PROPPAGE), slider(fw::Window::ThisModule()), filter(filter) {
  // Paired with RemoveModuleObject in the destructor, so that the module's count covers the page's
  // whole life.
  AddModuleObject();
  RegisterPageHandlers();
  RegisterRowHandlers();
  RegisterPickHandlers();
  RegisterBindingHandlers();
}

CMFCSamplePropPage::~CMFCSamplePropPage() {
  // The window has to go while this class is still whole, since OnDestroy works on its members.
  Destroy();
  RemoveModuleObject();
}

void CMFCSamplePropPage::RegisterPageHandlers() {
  OnMessage(WM_DESTROY, &CMFCSamplePropPage::OnDestroy);
  OnMessage(UM_REFRESH_PAGE, &CMFCSamplePropPage::RefreshFromFilter);
  OnCommand(IDC_OPTIONS, BN_CLICKED, &CMFCSamplePropPage::OnOptionsButton);
  OnCommand(IDC_HELP_BUTTON, BN_CLICKED, &CMFCSamplePropPage::OnHelpButton);
}

HRESULT CMFCSamplePropPage::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Only these two interfaces are answered; for others out is set to null and no reference is
  // added.
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IPropertyPage)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<IPropertyPage*>(this);
  AddRef();
  return S_OK;
}

ULONG CMFCSamplePropPage::AddRef() { return ++refCount; }

ULONG CMFCSamplePropPage::Release() {
  // The count is kept in a local because the member is gone after delete this.
  const ULONG left = --refCount;
  if (left == 0) delete this;
  return left;
}

// A site is set once and cleared with null before another can be set; a second site in a row, or
// null without a site, is refused. The page holds a reference to the site from the first call to
// the second.
HRESULT CMFCSamplePropPage::SetPageSite(IPropertyPageSite* newSite) {
  if (newSite) {
    if (site) return E_UNEXPECTED;
    site = newSite;
    site->AddRef();
    return S_OK;
  }
  if (!site) return E_UNEXPECTED;
  site->Release();
  site = nullptr;
  return S_OK;
}

HRESULT CMFCSamplePropPage::Activate(HWND parent, LPCRECT rect, BOOL) {
  if (!rect) return E_POINTER;
  // One window at a time: the host must call Deactivate before it activates the page again.
  if (hwnd()) return E_UNEXPECTED;
  fw::InitCommonControlsOnce();
  if (!CreateChild(parent)) return E_OUTOFMEMORY;
  // This style lets Tab step from the host's window into the page's controls.
  SetWindowLongA(hwnd(), GWL_EXSTYLE, GetWindowLongA(hwnd(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  Move(rect);
  Show(SW_SHOWNORMAL);
  return S_OK;
}

BOOL CMFCSamplePropPage::OnInitDialog() {
  BindControls();
  // Without a filter the page stays as its template shows it.
  if (!filter) return TRUE;
  valueEditor.editTarget = nullptr;
  // The order matters from here on: pens and faces must exist before the buttons, regulators and
  // slider borrow them, and the lists must be filled before the refresh selects in them.
  CreatePensAndFaces();
  SetUpButtons();
  SetUpRegulators();
  for (int axis = 0; axis < 4; ++axis)
    for (const char* name : kRowNames) fw::ComboAdd(Item(IDC_AXIS_R0X + axis), name);
  SetUpSlider();
  CreateSpin();
  FillCategoryCombo();
  // Defaults go only to a filter that has loaded no state and is still bypassed. SetPageModified
  // clears bypass, so an edited filter keeps its values when the page is opened again.
  if (filter->stateLoaded == 0 && filter->bypass != 0) SetFirstOpenDefaults();
  RefreshFromFilter(0, 0);
  // The stored options, as the user may have changed them in another
  // process since this one loaded them.
  LoadModuleOptions();
  EnablePreTranslate();
  inputLive = 1;
  // Under stateLock: a processing call asks the open page for its window.
  filter->LockState();
  filter->openPage = this;
  filter->UnlockState();
  // Remembered separately from filter, so that OnDestroy clears the mark where it was set.
  openedOn = filter;
  // FALSE tells the dialog manager not to set the focus itself; Show gives it to the style list.
  return FALSE;
}

void CMFCSamplePropPage::BindControls() {
  // These ids run downwards: field 0 is IDC_TEST_EXAMPLE, field 1 the id below it. Subtracting an
  // id from IDC_TEST_EXAMPLE gives the index back, as SetUpRegulators does for the darker fields.
  for (int i = 0; i < 14; ++i) valueFields[i].Subclass(Item(IDC_TEST_EXAMPLE - i));
  for (int i = 0; i < 5; ++i) keepToggles[i].Subclass(Item(IDC_KEEP_START + i));
  for (int i = 0; i < 5; ++i) initialButtons[i].Subclass(Item(IDC_INITIAL_START + i));
  for (int i = 0; i < 7; ++i) muteToggles[i].Subclass(Item(IDC_MUTE_START + i));
  for (int i = 0; i < 7; ++i) depthButtons[i].Subclass(Item(IDC_DEPTH_START + i));
  for (int i = 0; i < 6; ++i) randomButtons[i].Subclass(Item(IDC_RANDOM_START + i));
}

void CMFCSamplePropPage::CreatePensAndFaces() {
  penDarkShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
  penHighlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
  penShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  penFace = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  // One pixel wide is enough, as the colour changes only from top to bottom and Draw stretches the
  // strip to the button's size.
  const RECT face{0, 0, 1, 32};
  faceGrey.Create(RGB(0xD2, 0xD2, 0xD2), -3, face);
  faceGreen.Create(RGB(0xB4, 0xFF, 0xB4), -3, face);
  faceYellow.Create(RGB(0xC0, 0xC0, 0x46), 2, face);
  faceRed.Create(RGB(0xC0, 0x64, 0x64), 2, face);
}

void CMFCSamplePropPage::SetUpButtons() {
  const auto setUp = [](CGradBtn& button, uint32_t pushMode, const CGradient* face1, const CGradient* face2,
                        const CGradient* face0) {
    // An owner-drawn system button holds no check state, so the toggles rely on the checkState of
    // CGradBtn.
    SendMessageA(button.hwnd(), BM_SETSTYLE, BS_OWNERDRAW, FALSE);
    button.pushMode = pushMode;
    button.faces[0] = face0;
    button.faces[1] = face1;
    button.faces[2] = face2;
    InvalidateRect(button.hwnd(), nullptr, TRUE);
  };
  // The faces are passed in the order 1, 2, 0: a keep toggle is yellow when checked and grey when
  // not. Toggles never use face 2, hence the null.
  for (CGradBtn& b : keepToggles) setUp(b, 0, &faceYellow, nullptr, &faceGrey);
  for (CGradBtn& b : initialButtons) setUp(b, 1, &faceGreen, &faceGreen, &faceGrey);
  for (CGradBtn& b : muteToggles) setUp(b, 0, &faceRed, nullptr, &faceGrey);
  for (CGradBtn& b : depthButtons) setUp(b, 1, &faceGreen, &faceGreen, &faceGrey);
  for (CGradBtn& b : randomButtons) setUp(b, 1, &faceGreen, &faceGreen, &faceGrey);
}

void CMFCSamplePropPage::SetUpRegulators() {
  for (int i = 0; i < 2; ++i) {
    CReg2D& regulator = regulators[i];
    regulator.pens[0] = penDarkShadow;
    regulator.pens[1] = penHighlight;
    regulator.pens[2] = penShadow;
    regulator.pens[3] = penFace;
    regulator.regulatorIndex = i;
  }
  // The darker fields: Durations, Expression*, Phrase Mark., Time Base,
  // Solo Transf. and Notes Dec.
  for (int id : {IDC_REQ_DURATIONS, IDC_REQ_EXPRESSION, IDC_REQ_PHRASE_MARK, IDC_REQ_TIME_BASE, IDC_ACT_SOLO_TRANSF,
                 IDC_ACT_NOTES_DEC})
    valueFields[IDC_TEST_EXAMPLE - id].backgroundColour = RGB(0x4B, 0xD7, 0x4B);
  for (HBITMAP& picture : knobBitmaps) picture = LoadBitmapA(fw::Window::ThisModule(), MAKEINTRESOURCEA(IDB_KNOB));
  for (CReg2D& regulator : regulators) std::copy(knobBitmaps, knobBitmaps + 8, regulator.knob.knobPictures);
  // The frame controls in the template only mark the places. Each regulator takes over its frame's
  // rectangle and derives its geometry from that size while it is created.
  for (int i = 0; i < 2; ++i)
    regulators[i].Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, PlaceOf(IDC_REGULATOR0_FRAME + i), hwnd(),
                         IDC_REGULATOR0 + i);
}

void CMFCSamplePropPage::SetUpSlider() {
  slider.scalePens[0] = penDarkShadow;
  slider.scalePens[1] = penHighlight;
  slider.scalePens[2] = penShadow;
  slider.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, PlaceOf(IDC_SLIDER_FRAME), hwnd(), IDC_SLIDER);
  slider.SetRange(0, 200);
}

void CMFCSamplePropPage::CreateSpin() {
  // Without UDS_AUTOBUDDY: the up-down would take the control before it,
  // the slider, as its buddy and squeeze it.
  spin = fw::CreateUpDown(hwnd(), WS_CHILD | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, RECT{0, 0, 6, 10},
                          IDC_VALUE_SPIN);
  valueEditor.Attach(hwnd(), Item(IDC_VALUE_EDITOR), spin);
}

RECT CMFCSamplePropPage::PlaceOf(int frameId) const {
  RECT r;
  GetWindowRect(Item(frameId), &r);
  // Mapping from null means from screen coordinates; the count 2 treats the rectangle as its two
  // corner points.
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void CMFCSamplePropPage::SetFirstOpenDefaults() {
  FilterState& state = filter->state;
  state.styleCategory[0] = 0;
  state.styleName[0] = 0;
  std::fill(std::begin(state.muteFlags), std::end(state.muteFlags), 0u);
  // Row numbers in kRowNames, counted from 0: Durations, Velocity, Modulation and Wheel for the
  // four axis lists.
  const uint32_t axes[4] = {1, 2, 5, 4};
  std::copy(axes, axes + 4, state.regulatorAxes);
}

// Serves both as the handler of UM_REFRESH_PAGE and as the last filling step of OnInitDialog. A
// wParam other than 0 is answered with 1 and changes nothing.
LRESULT CMFCSamplePropPage::RefreshFromFilter(WPARAM wParam, LPARAM) {
  if (wParam != 0) return 1;
  if (!filter || !hwnd()) return 0;
  inputLive = 0;
  FilterState& state = filter->state;
  // The style read takes the style's start values; the amounts stay the
  // filter's.
  const FeatureAmounts amounts = state.amounts;
  // Each step depends on the one before: the style list is filled only for a selected category,
  // and a style is read only when one is selected. Both selections may rewrite the names in the
  // state.
  if (SelectByPrefix(Item(IDC_CATEGORY), state.styleCategory)) FillStyleCombo();
  if (SelectByPrefix(Item(IDC_STYLE), state.styleName)) LoadStyle(*filter, this, StyleRead::Refresh);
  // Put back after the read and before the rows are shown, so the controls display the filter's
  // own amounts.
  state.amounts = amounts;

  InitialValues& initial = state.initialValues;
  // Start values outside the range are pulled to its ends in the state itself: 140 becomes 127 and
  // -5 becomes 0.
  for (int16_t* value : {&initial.velocity, &initial.expression, &initial.pan})
    *value = std::clamp<int16_t>(*value, 0, 127);
  RefreshInitialRows();
  ShowMuteToggles();
  for (int axis = 0; axis < 4; ++axis) SelectAxisRow(axis, state.regulatorAxes[axis]);
  RefreshRegulationRows();
  return 0;
}

LRESULT CMFCSamplePropPage::OnDestroy(WPARAM wParam, LPARAM lParam) {
  for (HPEN* pen : {&penDarkShadow, &penHighlight, &penShadow, &penFace}) {
    if (*pen) DeleteObject(*pen);
    *pen = nullptr;
  }
  for (HBITMAP& picture : knobBitmaps) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
  // The child windows still exist while the parent handles WM_DESTROY, and they hold copies of the
  // handles just deleted. With null in their place, a late paint skips the drawing.
  for (CReg2D& regulator : regulators) {
    std::fill(std::begin(regulator.pens), std::end(regulator.pens), nullptr);
    std::fill(std::begin(regulator.knob.knobPictures), std::end(regulator.knob.knobPictures), nullptr);
  }
  std::fill(std::begin(slider.scalePens), std::end(slider.scalePens), nullptr);
  if (openedOn) {
    // On the filter the page opened on, though SetObjects may have bound
    // another since; only this page's mark, and under stateLock, so that a
    // processing call never asks a page that is going away for its window.
    openedOn->LockState();
    if (openedOn->openPage.load() == this) openedOn->openPage = nullptr;
    openedOn->UnlockState();
    openedOn = nullptr;
  }
  return Default(WM_DESTROY, wParam, lParam);
}

void CMFCSamplePropPage::SetPageModified() {
  if (!filter) return;
  // A change by the user takes the filter out of bypass; dirty marks the filter's state, while
  // MarkPageDirty tells the host about the page.
  filter->bypass = 0;
  filter->dirty = 1;
  MarkPageDirty();
}

void CMFCSamplePropPage::MarkPageDirty() {
  // Set before the site is told, so a host that calls IsPageDirty from within the notification
  // gets S_OK.
  pageDirty = 1;
  if (site) site->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

// The page is a child window, so dialogs are owned by the top-level window around it, which is
// then the one disabled while they are open.
HWND CMFCSamplePropPage::MessageOwner() const { return GetAncestor(hwnd(), GA_ROOT); }

void CMFCSamplePropPage::OnOptionsButton() {
  if (!filter) return;
  OnOptions(MessageOwner(), fw::Window::ThisModule());
}

void CMFCSamplePropPage::OnHelpButton() { Help(nullptr); }

// Only the window goes; the object keeps its filter and site and can be activated again.
HRESULT CMFCSamplePropPage::Deactivate() {
  if (!hwnd()) return E_UNEXPECTED;
  Destroy();
  return S_OK;
}

HRESULT CMFCSamplePropPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) return E_POINTER;
  IMalloc* allocator = nullptr;
  if (FAILED(CoGetMalloc(1, &allocator)) || !allocator) return E_FAIL;
  // The host frees the title with the COM task allocator, so it must come from there. The block
  // stays valid after the allocator's own reference is released.
  auto* title = static_cast<wchar_t*>(allocator->Alloc(kTitleBytes));
  allocator->Release();
  info->pszTitle = title;
  if (!title) return E_OUTOFMEMORY;
  // The length -1 copies the terminator too; the 256 bytes hold 128 wide characters.
  MultiByteToWideChar(CP_ACP, 0, kPageTitle, -1, title, int(kTitleBytes / sizeof(wchar_t)));
  info->cb = sizeof(PROPPAGEINFO);
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  info->size = MeasurePage();
  return S_OK;
}

HRESULT CMFCSamplePropPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count == 0) return E_FAIL;
  if (count > 1) return E_UNEXPECTED;
  if (!objects || !objects[0]) return E_POINTER;
  // Only a live filter of this module: whatever interface of it the host
  // hands over, its identity finds it.
  IUnknown* identity = nullptr;
  // COM gives one IUnknown pointer per object whichever interface is asked, so this pointer can be
  // looked up among the live filters. The reference it brings is released as soon as the lookup is
  // done.
  if (FAILED(objects[0]->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
    return E_NOINTERFACE;
  CMFCMidiFilter* live = FindLiveFilter(identity);
  identity->Release();
  // A failed lookup leaves the previously bound filter in place.
  if (!live) return E_NOINTERFACE;
  filter = live;
  return S_OK;
}

HRESULT CMFCSamplePropPage::Show(UINT command) {
  if (!hwnd()) return E_UNEXPECTED;
  // Other show commands, such as minimising, are refused before the window is touched.
  if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOW) return E_INVALIDARG;
  ShowWindow(hwnd(), int(command));
  if (command != SW_HIDE) SetFocus(Item(IDC_STYLE));
  return S_OK;
}

HRESULT CMFCSamplePropPage::Move(LPCRECT rect) {
  if (!rect) return E_POINTER;
  if (!hwnd()) return E_UNEXPECTED;
  // The rectangle is in the parent's client coordinates, and MoveWindow wants width and height
  // instead of the right and bottom edges.
  MoveWindow(hwnd(), rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
  return S_OK;
}

// S_FALSE is a success code as well, so callers must compare with S_OK rather than use SUCCEEDED.
HRESULT CMFCSamplePropPage::IsPageDirty() { return pageDirty ? S_OK : S_FALSE; }

HRESULT CMFCSamplePropPage::Apply() {
  // A page without a filter has nothing to write.
  if (filter) WriteStateFile(*filter);
  pageDirty = 0;
  return S_OK;
}

// The help directory passed by the host is ignored; the path comes from the application object,
// and without one the call does nothing and still returns S_OK.
HRESULT CMFCSamplePropPage::Help(LPCOLESTR) {
  if (const fw::Application* app = fw::Application::Current()) fw::ShowHtmlHelp(hwnd(), app->helpFilePath());
  return S_OK;
}

HRESULT CMFCSamplePropPage::TranslateAccelerator(MSG*) { return E_NOTIMPL; }

}  // namespace qv
