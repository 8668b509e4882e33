#pragma once
// The filter's property page. It has no window and edits nothing yet: it
// answers as a page object and keeps the module loaded while it lives.
#include <windows.h>
#include <ocidl.h>

#include <atomic>

namespace qv {

class CMFCSamplePropPage final : public IPropertyPage {
 public:
  CMFCSamplePropPage();
  CMFCSamplePropPage(const CMFCSamplePropPage&) = delete;
  CMFCSamplePropPage& operator=(const CMFCSamplePropPage&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // Not available: each answers E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
  HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  HRESULT STDMETHODCALLTYPE Deactivate() override;
  HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT STDMETHODCALLTYPE Show(UINT command) override;
  HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
  HRESULT STDMETHODCALLTYPE IsPageDirty() override;
  HRESULT STDMETHODCALLTYPE Apply() override;
  HRESULT STDMETHODCALLTYPE Help(LPCOLESTR directory) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;

 private:
  ~CMFCSamplePropPage();  // only the last Release destroys

  std::atomic<ULONG> refCount_{1};
};

}  // namespace qv
