#include "property_page_view.h"

#include <new>

#include "com_object.h"
#include "exception_frame_guard.h"
#include "host_identifiers.h"

namespace pontavo {
namespace {

void FreePageInfo(PROPPAGEINFO& info) {
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszDocString);
  CoTaskMemFree(info.pszHelpFile);
}

// The filter's first page, made in-process; none when the filter names none.
IPropertyPage* CreateFirstPage(ISpecifyPropertyPages* pages, CAUUID& ids, HRESULT* result) {
  *result = E_FAIL;
  if (FAILED(pages->GetPages(&ids)) || ids.cElems == 0 || !ids.pElems) return nullptr;
  IPropertyPage* page = nullptr;
  *result = CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                             reinterpret_cast<void**>(&page));
  return *result == S_OK ? page : nullptr;
}

void SetFilterObject(IPropertyPage* page, ISpecifyPropertyPages* pages) {
  IUnknown* filter = nullptr;
  if (SUCCEEDED(pages->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&filter)))) {
    page->SetObjects(1, &filter);
    filter->Release();
  }
}

}  // namespace

HRESULT HostViewBase::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<IHostView*>(this), iid, out, {AsIid(kIidHostView)});
}

ULONG HostViewBase::Release() {
  if (--refCount_ != 0) return ULONG(refCount_);
  LastHostRelease();
  return 0;
}

HRESULT HostViewBase::AttachToParent(HWND parent) {
  viewParent_ = parent;
  return S_OK;
}

HRESULT HostViewBase::DetachFromParent() {
  viewParent_ = nullptr;
  return S_OK;
}

HRESULT PageSiteBase::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<IPropertyPageSite*>(this), iid, out, {IID_IPropertyPageSite});
}

ULONG PageSiteBase::Release() {
  if (--siteRefCount_ > 0) return ULONG(siteRefCount_);
  LastSiteRelease();
  return 0;
}

HRESULT PageSiteBase::GetLocaleID(LCID* locale) {
  if (locale) *locale = GetThreadLocale();
  return S_OK;
}

PropertyPageView::PropertyPageView(ISpecifyPropertyPages* pages) : pages_(pages) {
  if (pages_) pages_->AddRef();
}

PropertyPageView::~PropertyPageView() {
  if (pages_) pages_->Release();
}

void PropertyPageView::LastHostRelease() {
  hostReleased_ = true;
  if (page_) {
    detaching_ = true;  // the page lets go of its site inside: the object goes below, once
    DetachFromParent();
    detaching_ = false;
  }
  if (siteRefCount_ <= 0) delete this;
}

void PropertyPageView::LastSiteRelease() {
  if (hostReleased_ && !detaching_) delete this;
}

HRESULT PropertyPageView::AttachToParent(HWND parent) {
  viewParent_ = parent;
  HRESULT result = E_UNEXPECTED;
  page_ = nullptr;
  if (!pages_) return E_FAIL;
  CAUUID ids{0, nullptr};
  RunInExceptionFrame([&] {
    page_ = CreateFirstPage(pages_, ids, &result);
    if (!page_) return;
    page_->SetPageSite(site());
    SetFilterObject(page_, pages_);
    PROPPAGEINFO info{};
    info.cb = sizeof info;
    page_->GetPageInfo(&info);
    FreePageInfo(info);
    const RECT area{0, 0, info.size.cx, info.size.cy};
    page_->Activate(parent, &area, FALSE);
    page_->Show(SW_SHOW);
  });
  RunInExceptionFrame([&] { CoTaskMemFree(ids.pElems); });
  return result == S_OK ? S_OK : E_FAIL;
}

HRESULT PropertyPageView::DetachFromParent() {
  if (page_) {
    IPropertyPage* page = page_;
    RunInExceptionFrame([page] {
      page->Show(SW_HIDE);
      page->Deactivate();
      page->SetObjects(0, nullptr);
      page->SetPageSite(nullptr);
      page->Release();
    });
  }
  page_ = nullptr;
  viewParent_ = nullptr;
  return S_OK;
}

bool ProbePageSize(ISpecifyPropertyPages* pages, int32_t* width, int32_t* height) {
  bool sized = false;
  CAUUID ids{0, nullptr};
  RunInExceptionFrame([&] {
    HRESULT created = E_FAIL;
    IPropertyPage* page = CreateFirstPage(pages, ids, &created);
    if (!page) return;
    PropertyPageView* scratch = new (std::nothrow) PropertyPageView(nullptr);
    page->SetPageSite(scratch ? scratch->site() : nullptr);
    SetFilterObject(page, pages);
    PROPPAGEINFO info{};
    info.cb = sizeof info;
    page->GetPageInfo(&info);
    *width = info.size.cx;
    *height = info.size.cy;
    FreePageInfo(info);
    sized = true;
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page->Release();
    if (scratch) scratch->view()->Release();
  });
  RunInExceptionFrame([&] { CoTaskMemFree(ids.pElems); });
  return sized;
}

}  // namespace pontavo
