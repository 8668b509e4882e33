#pragma once
// A vertical colour gradient for a rectangle, made once as a bitmap and
// stretched wherever it is drawn; a plain fill of its top colour on a
// display of 8 bits per pixel or fewer, for a step of 0, or when the
// bitmap cannot be made.
#include <windows.h>

#include <cstdint>

namespace qv {

class CGradient {
 public:
  CGradient();  // measures the display once
  explicit CGradient(uint32_t highColour);
  virtual ~CGradient();
  CGradient(const CGradient&) = delete;
  CGradient& operator=(const CGradient&) = delete;

  // True when a gradient bitmap exists afterwards; the same values again
  // make nothing new.
  bool Create(COLORREF colour, int32_t step, const RECT& rect);
  // Paints into rect and frames it with dc's current pen.
  void Draw(HDC dc, const RECT& rect) const;
  void Reset();

  COLORREF colour = 0xFFFFFFFF;
  int32_t step = -1;
  RECT area{};
  uint32_t highColour;
  HBITMAP gradientBitmap = nullptr;
  HBRUSH solidBrush = nullptr;
  int32_t fillKind = -1;  // -1 nothing made, 0 solid brush, 2 gradient bitmap
};

}  // namespace qv
