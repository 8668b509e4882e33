#pragma once
// What the filter needs of the property page whose window is open on it. The
// page implements it; the engine never sees the page itself.
#include <windows.h>

namespace qv {

// Sent (wParam 0, lParam 0) to the open page's window after a Load has read a
// saved state: the page shows the loaded settings and reads the style itself.
inline constexpr UINT UM_REFRESH_PAGE = WM_USER + 1000;

class PageLink {
 public:
  // The page's window: owner of the rule modules' dialogs and target of
  // UM_REFRESH_PAGE; none while it has no window.
  virtual HWND pageWindow() const = 0;

 protected:
  ~PageLink() = default;
};

}  // namespace qv
