#include "sample_prop_page.h"

#include <cwchar>

#include "application.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "html_help.h"
#include "live_filters.h"
#include "midi_filter.h"
#include "module_objects.h"

namespace qv {
namespace {

constexpr char kPageTitle[] = "Tessaro v2.0";
constexpr size_t kTitleBytes = 256;

INT_PTR CALLBACK AnswersEverything(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

// The pixel size of the page's template, or 100 x 100 when it cannot be made.
SIZE MeasurePage() {
  SIZE size{100, 100};
  fw::InitCommonControlsOnce();  // the template's up-down
  HWND measure = CreateDialogParamA(fw::Window::ThisModule(), MAKEINTRESOURCEA(IDD_PROPPAGE), GetDesktopWindow(),
                                    AnswersEverything, 0);
  if (!measure) return size;
  RECT r;
  GetWindowRect(measure, &r);
  size = SIZE{r.right - r.left, r.bottom - r.top};
  DestroyWindow(measure);
  return size;
}

}  // namespace

CMFCSamplePropPage::CMFCSamplePropPage() : Dialog(fw::Window::ThisModule(), IDD_PROPPAGE) { AddModuleObject(); }

CMFCSamplePropPage::~CMFCSamplePropPage() {
  // The window has to go while this object is whole, because WM_DESTROY runs OnDestroy, which uses
  // its members.
  Destroy();
  RemoveModuleObject();
}

HRESULT CMFCSamplePropPage::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IPropertyPage)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<IPropertyPage*>(this);
  AddRef();
  return S_OK;
}

ULONG CMFCSamplePropPage::AddRef() { return ++refCount_; }

ULONG CMFCSamplePropPage::Release() {
  const ULONG left = --refCount_;
  if (left == 0) delete this;
  return left;
}

HRESULT CMFCSamplePropPage::SetPageSite(IPropertyPageSite* site) {
  if (site) {
    if (site_) return E_UNEXPECTED;
    site_ = site;
    site_->AddRef();
    return S_OK;
  }
  if (!site_) return E_UNEXPECTED;
  site_->Release();
  site_ = nullptr;
  return S_OK;
}

HRESULT CMFCSamplePropPage::Activate(HWND parent, LPCRECT rect, BOOL) {
  if (!rect) return E_POINTER;
  if (hwnd()) return E_UNEXPECTED;
  fw::InitCommonControlsOnce();
  if (!CreateChild(parent)) return E_OUTOFMEMORY;
  // WS_EX_CONTROLPARENT lets the host's dialog navigation step into the page's own controls with
  // Tab.
  SetWindowLongA(hwnd(), GWL_EXSTYLE, GetWindowLongA(hwnd(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  Move(rect);
  Show(SW_SHOWNORMAL);
  return S_OK;
}

BOOL CMFCSamplePropPage::OnInitDialog() {
  // Without a filter the page stays as its template shows it.
  return TRUE;
}

HRESULT CMFCSamplePropPage::Deactivate() {
  if (!hwnd()) return E_UNEXPECTED;
  // Only the window goes, with OnDestroy giving up what it used; the object stays bound to its
  // filter, so Activate may follow again.
  Destroy();
  return S_OK;
}

HRESULT CMFCSamplePropPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) return E_POINTER;
  IMalloc* allocator = nullptr;
  if (FAILED(CoGetMalloc(1, &allocator)) || !allocator) return E_FAIL;
  // The caller frees the title with the COM task allocator, so it has to come from there and not
  // from new.
  auto* title = static_cast<wchar_t*>(allocator->Alloc(kTitleBytes));
  allocator->Release();
  info->pszTitle = title;
  if (!title) return E_OUTOFMEMORY;
  // The limit is in characters: 256 bytes hold 128 two-byte wide characters, and -1 converts the
  // terminating null too.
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
  if (FAILED(objects[0]->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
    return E_NOINTERFACE;
  CMFCMidiFilter* filter = FindLiveFilter(identity);
  identity->Release();
  if (!filter) return E_NOINTERFACE;
  filter_ = filter;
  return S_OK;
}

HRESULT CMFCSamplePropPage::Show(UINT command) {
  if (!hwnd()) return E_UNEXPECTED;
  if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOW) return E_INVALIDARG;
  ShowWindow(hwnd(), int(command));
  // The focus goes to the style list, except when hiding, as a hidden page should not take the
  // keyboard.
  if (command != SW_HIDE) SetFocus(Item(IDC_STYLE));
  return S_OK;
}

HRESULT CMFCSamplePropPage::Move(LPCRECT rect) {
  if (!rect) return E_POINTER;
  if (!hwnd()) return E_UNEXPECTED;
  MoveWindow(hwnd(), rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
  return S_OK;
}

HRESULT CMFCSamplePropPage::IsPageDirty() { return pageDirty_ ? S_OK : S_FALSE; }

HRESULT CMFCSamplePropPage::Apply() {
  // A page without a filter has nothing to write.
  if (filter_) WriteStateFile(*filter_);
  pageDirty_ = 0;
  return S_OK;
}

HRESULT CMFCSamplePropPage::Help(LPCOLESTR) {
  // Without a current application there is no help path; the call then does nothing and still
  // returns S_OK.
  if (const fw::Application* app = fw::Application::Current()) fw::ShowHtmlHelp(hwnd(), app->helpFilePath());
  return S_OK;
}

HRESULT CMFCSamplePropPage::TranslateAccelerator(MSG*) { return E_NOTIMPL; }

}  // namespace qv
