/*
 * Hosts one property page in a real window and plays the part of its site. The constructor sizes
 * the window from the page's own info, adds the buttons, hands the page its site and activates it;
 * button clicks then reach OnCommand through the window procedure. The page pointer is held
 * without a reference, so the caller must keep the page alive until the frame is gone.
 */
#include "property_frame.h"

namespace qvtest {
namespace {

constexpr char kFrameClass[] = "QvTestPropertyFrame";
constexpr int kButtonHeight = 24, kMargin = 8;

void RegisterFrameClass(WNDPROC procedure) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = procedure;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  cls.lpszClassName = kFrameClass;
  RegisterClassA(&cls);  // already there from an earlier frame: fine
}

}  // namespace

PropertyFrame::PropertyFrame(IPropertyPage* page) : page_(page) {
  RegisterFrameClass(Procedure);
  PROPPAGEINFO info = {};
  info.cb = sizeof info;
  // Used when the page gives no info, so that the window still gets a workable size.
  SIZE size{400, 300};
  if (SUCCEEDED(page_->GetPageInfo(&info))) {
    size = info.size;
    // The page allocates these strings with the COM task allocator and the caller must free them;
    // CoTaskMemFree accepts null.
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);
  }
  // The page and the button row fill the client area; the caption comes on top.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  // For a page of 400 by 300 the client area is 416 by 348: a margin on both sides, and margins
  // above the page, between page and buttons, and below them.
  RECT outer{0, 0, size.cx + 2 * kMargin, size.cy + kButtonHeight + 3 * kMargin};
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
  // The last argument comes back in WM_NCCREATE, where Procedure ties the window to this object.
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kFrameClass, "Property frame", style, 60, 60,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
  const struct {
    int id;
    const char* text;
  } buttons[3] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {kApplyId, "Apply"}};
  // Buttons start at x = 8, 96 and 184, leaving gaps of 8 between widths of 80.
  for (int i = 0; i < 3; ++i)
    CreateWindowExA(0, "BUTTON", buttons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    kMargin + i * 88, size.cy + 2 * kMargin, 80, kButtonHeight, window_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttons[i].id)), nullptr, nullptr);
  // The site is set before activation so that the page can already report to it while it builds
  // its window.
  page_->SetPageSite(this);
  const RECT area{kMargin, kMargin, kMargin + size.cx, kMargin + size.cy};
  activated_ = page_->Activate(window_, &area, FALSE);
}

PropertyFrame::~PropertyFrame() {
  // Deactivation comes first, while the page still has its site and its parent window.
  Close();
  page_->SetPageSite(nullptr);
  DestroyWindow(window_);
}

HWND PropertyFrame::PageWindow() const {
  for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    // "#32770" is the system's class name for dialog windows, which tells the page from the
    // buttons.
    if (lstrcmpA(cls, "#32770") == 0) return child;
  }
  return nullptr;
}

void PropertyFrame::Close() {
  if (closed_) return;
  // Set before Deactivate, so a second call, such as the destructor's after a click on Cancel,
  // does nothing. The frame window itself stays until destruction.
  closed_ = true;
  if (SUCCEEDED(activated_)) page_->Deactivate();
}

void PropertyFrame::OnCommand(int id) {
  if (id == IDOK || id == kApplyId) {
    // Counts the attempts, whatever Apply returns.
    ++applies;
    page_->Apply();
  }
  if (id == IDOK || id == IDCANCEL) Close();
}

LRESULT CALLBACK PropertyFrame::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  // Null for messages that arrive before WM_NCCREATE, hence the check below.
  auto* frame = reinterpret_cast<PropertyFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_COMMAND && frame && HIWORD(wParam) == BN_CLICKED) {
    frame->OnCommand(LOWORD(wParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HRESULT PropertyFrame::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) {
    *out = static_cast<IPropertyPageSite*>(this);
    // The count is kept for COM's sake only; reaching zero deletes nothing.
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT PropertyFrame::OnStatusChange(DWORD flags) {
  statusChanges.push_back(flags);
  return S_OK;
}

HRESULT PropertyFrame::GetLocaleID(LCID* locale) {
  if (!locale) return E_POINTER;
  *locale = GetUserDefaultLCID();
  return S_OK;
}

HRESULT PropertyFrame::GetPageContainer(IUnknown** container) {
  if (container) *container = nullptr;
  return E_NOTIMPL;
}

// S_FALSE tells the page that the site did not handle the key.
HRESULT PropertyFrame::TranslateAccelerator(MSG*) { return S_FALSE; }

}  // namespace qvtest
