#pragma once
// The host view that shows a filter's first property page inside the
// host's editor, and is the page's site. The host holds the view and the
// page holds the site, each through a count of its own: the object lives
// until neither does, and the host's last release detaches a page still
// attached. The view holds its own reference on the filter's page specifier.
#include <objbase.h>
#include <ocidl.h>

#include "host_interfaces.h"

namespace pontavo {

class HostViewBase : public IHostView {
 public:
  HostViewBase() = default;
  virtual ~HostViewBase() = default;
  HostViewBase(const HostViewBase&) = delete;
  HostViewBase& operator=(const HostViewBase&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE AttachToParent(HWND parent) override;
  HRESULT STDMETHODCALLTYPE DetachFromParent() override;
  int32_t STDMETHODCALLTYPE ViewSlot5() override { return 1; }
  int32_t STDMETHODCALLTYPE ViewSlot6(int32_t) override { return 1; }
  int32_t STDMETHODCALLTYPE ViewSlot7(int32_t, int32_t, int32_t) override { return 1; }
  HRESULT STDMETHODCALLTYPE ViewSlot8(int32_t) override { return S_OK; }

 protected:
  // Called when the host's count reaches 0; frees the object by default.
  virtual void LastHostRelease() { delete this; }
  int32_t refCount_ = 1;
  HWND viewParent_ = nullptr;
};

// The site's table, whose first three slots keep the site's own count.
class PageSiteBase : public IPropertyPageSite {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++siteRefCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }  // not passed to the host
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override;
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

 protected:
  virtual ~PageSiteBase() = default;
  virtual void LastSiteRelease() = 0;
  int32_t siteRefCount_ = 0;  // the page's references
};

class PropertyPageView : public HostViewBase, public PageSiteBase {
 public:
  // `pages` may be none.
  explicit PropertyPageView(ISpecifyPropertyPages* pages);
  ~PropertyPageView() override;

  IPropertyPageSite* site() { return this; }
  IHostView* view() { return this; }

  HRESULT STDMETHODCALLTYPE AttachToParent(HWND parent) override;
  HRESULT STDMETHODCALLTYPE DetachFromParent() override;

 private:
  void LastHostRelease() override;
  void LastSiteRelease() override;

  ISpecifyPropertyPages* pages_;
  IPropertyPage* page_ = nullptr;
  bool hostReleased_ = false;
  bool detaching_ = false;
};

// Creates the filter's first page once, without showing it, to learn its size.
bool ProbePageSize(ISpecifyPropertyPages* pages, int32_t* width, int32_t* height);

}  // namespace pontavo
