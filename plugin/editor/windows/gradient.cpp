/*
 * Makes a colour gradient once and paints it into rectangles of other sizes. Create compares
 * colour, step and area with the last request and, when they differ, frees the old objects and
 * makes either a bitmap or a solid brush. Draw uses whichever exists and paints nothing when there
 * is neither. The object owns both handles, and Reset deletes them.
 */
#include "gradient.h"

#include "device_context.h"
#include "gdi_object.h"
#include "gradient_rows.h"

namespace qv {
namespace {

uint32_t DisplayHasHighColour() {
  fw::ClientDC desktop(GetDesktopWindow());
  return GetDeviceCaps(desktop.get(), BITSPIXEL) > 8 ? 1 : 0;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The gradient as a bitmap compatible with the display, or none.
HBITMAP MakeGradientBitmap(COLORREF colour, int32_t step, int width, int height) {
  fw::ClientDC display(nullptr);
  // The wrapper owns the bitmap until Release hands it to the caller, so the early returns below
  // delete it.
  fw::Bitmap bitmap(CreateCompatibleBitmap(display.get(), width, height));
  if (!bitmap) return nullptr;
  const auto rows = GradientRows(width, height, colour, step);
  if (rows.empty()) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // The result is the number of lines copied; anything short of the full height counts as failure,
  // and Create falls back to a brush.
  if (SetDIBits(display.get(), bitmap.get(), 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS) != height)
    return nullptr;
  return bitmap.Release();
}

}  // namespace

CGradient::CGradient() : highColour(DisplayHasHighColour()) {}

CGradient::CGradient(uint32_t highColourDisplay) : highColour(highColourDisplay) {}

CGradient::~CGradient() { Reset(); }

void CGradient::Reset() {
  if (gradientBitmap) DeleteObject(gradientBitmap);
  if (solidBrush) DeleteObject(solidBrush);
  gradientBitmap = nullptr;
  solidBrush = nullptr;
  // RGB() leaves the top byte 0, so no colour made with it equals this mark and the next Create
  // builds afresh.
  colour = 0xFFFFFFFF;
  step = -1;
  area = RECT{};
  fillKind = -1;
}

bool CGradient::Create(COLORREF newColour, int32_t newStep, const RECT& rect) {
  // False here can also mean that the solid brush is in place, which Draw uses just as well.
  if (newColour == colour && newStep == step && SameRect(rect, area)) return gradientBitmap != nullptr;
  Reset();
  fillKind = 2;
  colour = newColour;
  step = newStep;
  area = rect;
  if (newStep == 0 || !highColour) fillKind = 0;
  if (fillKind == 2) {
    gradientBitmap = MakeGradientBitmap(colour, step, rect.right - rect.left, rect.bottom - rect.top);
    if (!gradientBitmap) fillKind = 0;
  }
  if (fillKind == 0) solidBrush = CreateSolidBrush(colour);
  return gradientBitmap != nullptr;
}

void CGradient::Draw(HDC dc, const RECT& rect) const {
  if (gradientBitmap) {
    fw::MemoryDC memory(dc);
    fw::SelectGuard picture(memory.get(), gradientBitmap);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Position counts too: an area of 0,0,1,32 drawn at 5,5,65,25 takes the stretching branch,
    // from 1 by 32 to 60 by 20.
    if (SameRect(rect, area)) {
      BitBlt(dc, rect.left, rect.top, w, h, memory.get(), 0, 0, SRCCOPY);
    } else {
      const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, rect.left, rect.top, w, h, memory.get(), 0, 0, area.right - area.left, area.bottom - area.top,
                 SRCCOPY);
      SetStretchBltMode(dc, previousMode);
    }
    // With a hollow brush Rectangle draws only the frame and leaves the picture inside it.
    fw::SelectGuard hollow(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  } else if (solidBrush) {
    fw::SelectGuard brush(dc, solidBrush);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
}

}  // namespace qv
