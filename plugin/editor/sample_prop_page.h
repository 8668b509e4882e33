#pragma once
// The filter's property page: a child dialog (template 102) that a host
// shows in its frame, bound to one live filter of this module. It answers
// the host's page protocol; a page without a filter is inert.
#include <windows.h>
#include <ocidl.h>

#include <atomic>
#include <cstdint>

#include "dialog.h"

namespace qv {

class CMFCMidiFilter;

class CMFCSamplePropPage final : public fw::Dialog, public IPropertyPage {
 public:
  CMFCSamplePropPage();
  CMFCSamplePropPage(const CMFCSamplePropPage&) = delete;
  CMFCSamplePropPage& operator=(const CMFCSamplePropPage&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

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

 protected:
  BOOL OnInitDialog() override;

 private:
  ~CMFCSamplePropPage() override;  // only the last Release destroys

  std::atomic<ULONG> refCount_{1};
  CMFCMidiFilter* filter_ = nullptr;  // not counted: the host keeps it alive
  IPropertyPageSite* site_ = nullptr;
  uint32_t pageDirty_ = 0;
};

}  // namespace qv
