#pragma once
// A host's frame for one property page, as tests need it: Wine's own frame
// never calls Apply and ignores OnStatusChange. The page sits in a
// top-level window above three buttons, OK (1), Cancel (2) and Apply; the
// frame is the page's site and records every status change.
#include <windows.h>
#include <ocidl.h>

#include <vector>

namespace qvtest {

class PropertyFrame : public IPropertyPageSite {
 public:
  static constexpr int kApplyId = 0x3021;

  // Sets itself as the page's site and activates the page in its window.
  explicit PropertyFrame(IPropertyPage* page);
  // Deactivates the page (when still open) and takes the site back.
  ~PropertyFrame();
  PropertyFrame(const PropertyFrame&) = delete;
  PropertyFrame& operator=(const PropertyFrame&) = delete;

  HWND hwnd() const { return window_; }
  HWND Button(int id) const { return GetDlgItem(window_, id); }
  // The page's own window, the frame's first child.
  HWND PageWindow() const;
  HRESULT activateResult() const { return activated_; }
  // OK applies and closes, Cancel closes; closing deactivates the page.
  bool closed() const { return closed_; }

  std::vector<DWORD> statusChanges;
  int applies = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // owned by the test
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override;
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** container) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id);
  void Close();

  IPropertyPage* page_;
  HWND window_ = nullptr;
  HRESULT activated_ = E_FAIL;
  bool closed_ = false;
  ULONG refs_ = 0;
};

}  // namespace qvtest
