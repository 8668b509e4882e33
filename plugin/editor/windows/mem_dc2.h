#pragma once
// An off-screen device context over a client rectangle, filled with the
// button face, that copies itself to its target when it goes away.
#include <windows.h>

namespace qv {

class CMemDC2 {
 public:
  // rect starts at the origin (a client rectangle).
  CMemDC2(HDC target, const RECT& rect);
  ~CMemDC2();
  CMemDC2(const CMemDC2&) = delete;
  CMemDC2& operator=(const CMemDC2&) = delete;

  HDC get() const { return memory_; }

 private:
  HDC memory_;
  HBITMAP memBitmap;
  HGDIOBJ previousBitmap;
  HDC target;
  RECT targetArea;
};

}  // namespace qv
