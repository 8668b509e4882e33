/*
 * Centres a window over its owner, working in screen coordinates.
 */
#include "center_on_owner.h"

namespace fw {

void CenterOnOwner(HWND window) {
  const HWND owner = GetWindow(window, GW_OWNER);
  RECT own;
  RECT over;
  if (!owner || !GetWindowRect(window, &own) || !GetWindowRect(owner, &over)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // An owner from 100 to 500 and a width of 200 give 100 + (400 - 200) / 2 = 200.
  const int left = over.left + ((over.right - over.left) - width) / 2;
  const int top = over.top + ((over.bottom - over.top) - height) / 2;
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace fw
