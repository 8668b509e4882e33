/*
 * Buffers drawing in memory and copies it to the target on destruction, so the target context must
 * outlive this object.
 */
#include "mem_dc2.h"

namespace qv {

CMemDC2::CMemDC2(HDC targetDc, const RECT& rect)
    : memory_(CreateCompatibleDC(targetDc)),
      memBitmap(CreateCompatibleBitmap(targetDc, rect.right - rect.left, rect.bottom - rect.top)),
      previousBitmap(SelectObject(memory_, memBitmap)),
      target(targetDc),
      targetArea(rect) {
  FillRect(memory_, &targetArea, GetSysColorBrush(COLOR_BTNFACE));
}

CMemDC2::~CMemDC2() {
  BitBlt(target, targetArea.left, targetArea.top, targetArea.right - targetArea.left,
         targetArea.bottom - targetArea.top, memory_, targetArea.left, targetArea.top, SRCCOPY);
  // GDI does not delete a bitmap that is selected into a context, so the old one goes back first.
  SelectObject(memory_, previousBitmap);
  DeleteObject(memBitmap);
  DeleteDC(memory_);
}

}  // namespace qv
