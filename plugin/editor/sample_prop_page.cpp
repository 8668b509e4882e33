#include "sample_prop_page.h"

#include "module_objects.h"

namespace qv {

CMFCSamplePropPage::CMFCSamplePropPage() { AddModuleObject(); }

CMFCSamplePropPage::~CMFCSamplePropPage() { RemoveModuleObject(); }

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

HRESULT CMFCSamplePropPage::SetPageSite(IPropertyPageSite*) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Activate(HWND, LPCRECT, BOOL) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Deactivate() { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::GetPageInfo(PROPPAGEINFO*) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::SetObjects(ULONG, IUnknown**) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Show(UINT) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Move(LPCRECT) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::IsPageDirty() { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Apply() { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::Help(LPCOLESTR) { return E_NOTIMPL; }
HRESULT CMFCSamplePropPage::TranslateAccelerator(MSG*) { return E_NOTIMPL; }

}  // namespace qv
