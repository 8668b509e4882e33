// The test filter's property page: a child window of the chosen size,
// filled with the chosen colour, that logs every call made to it.
#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <new>

#include "test_filter_shared.h"

namespace {

using testfilter::LogCall;
using testfilter::Settings;

const char kPaneClass[] = "TessaroTestPagePane";

// Reads the colour at each erase, so a changed setting shows at the next repaint. Returning 1
// tells Windows that the background is done.
LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT area;
    GetClientRect(window, &area);
    HBRUSH brush = CreateSolidBrush(Settings().pageColour);
    FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
    DeleteObject(brush);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterPane() {
  static bool registered = false;
  // A failed registration leaves the flag false, so the next Activate tries again.
  if (registered) return;
  WNDCLASSA pane{};
  pane.lpfnWndProc = PaneProc;
  // Activate passes the same module, because Windows finds a window class by name and module
  // together.
  pane.hInstance = GetModuleHandleA("mfx_test_filter.dll");
  pane.lpszClassName = kPaneClass;
  registered = RegisterClassA(&pane) != 0;
}

// The receiver frees the copy with CoTaskMemFree. "Test page" has 9 characters and takes 20 bytes
// with its terminator; null comes back if memory runs out.
wchar_t* TaskText(const wchar_t* text) {
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
  if (copy) std::memcpy(copy, text, bytes);
  return copy;
}

// The window exists from Activate to Deactivate, created hidden and made visible by Show. The
// reference count uses plain arithmetic, so calls to AddRef and Release must not overlap on
// different threads.
class TestPage : public IPropertyPage {
 public:
  TestPage() { testfilter::ObjectMade(); }
  virtual ~TestPage() {
    // Covers a page released without Deactivate, which would otherwise leave its window behind.
    if (window_) DestroyWindow(window_);
    if (site_) site_->Release();
    testfilter::ObjectGone();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IPropertyPage) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IPropertyPage*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    if (--refs_ > 0) return ULONG(refs_);
    LogCall("page destroyed");
    delete this;
    return 0;
  }

  HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override {
    LogCall(site ? "SetPageSite" : "SetPageSite(none)");
    // The new site is counted before the old one is released, so setting the same site again can't
    // destroy it in between. A null site just lets the old one go.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override {
    LogCall("Activate(%ld,%ld,%ld,%ld,%d)", rect->left, rect->top, rect->right, rect->bottom, modal ? 1 : 0);
    // Faults before a window is made, so there is none to clean up.
    testfilter::FaultAt(qvtest::FaultSite::PageActivate);
    RegisterPane();
    // The rectangle holds edges, while the call wants a size: 10,20,310,220 gives a window of 300
    // by 200. Without WS_VISIBLE it stays hidden until Show.
    window_ = CreateWindowExA(0, kPaneClass, "", WS_CHILD, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, parent, nullptr, GetModuleHandleA("mfx_test_filter.dll"),
                              nullptr);
    testfilter::g_pageWindow = window_;
    return window_ ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Deactivate() override {
    LogCall("Deactivate");
    // A fault here leaves the window standing; the destructor still removes it.
    testfilter::FaultAt(qvtest::FaultSite::PageDeactivate);
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    testfilter::g_pageWindow = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override {
    LogCall("GetPageInfo");
    if (!info) return E_POINTER;
    info->size.cx = Settings().pageWidth;
    info->size.cy = Settings().pageHeight;
    // Each string is a separate allocation that passes to the caller, the empty ones too.
    info->pszTitle = TaskText(L"Test page");
    info->pszDocString = TaskText(L"");
    info->pszHelpFile = TaskText(L"");
    info->dwHelpContext = 0;
    return S_OK;
  }
  // Only the count is logged. The objects are not kept, so no references are taken.
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override {
    LogCall("SetObjects(%lu)", count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Show(UINT command) override {
    LogCall("Show(%u)", command);
    if (window_) ShowWindow(window_, int(command));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Move(LPCRECT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsPageDirty() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Apply() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Help(LPCOLESTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }

 private:
  int32_t refs_ = 1;
  IPropertyPageSite* site_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace

namespace testfilter {

// The page comes with one reference, which the factory releases after its query.
IUnknown* NewPage() { return new (std::nothrow) TestPage; }

}  // namespace testfilter
