/*
 * Lets windows paint and then reads their pixels back from the screen, either one at a time or as
 * a 24-bit BMP file. Because the screen is the source, whatever covers a window is captured too,
 * so tests should pump messages first and keep the window visible.
 */
#include "screen_capture.h"

#include <cstdio>
#include <vector>

#include "wine_paths.h"

namespace qvtest {

// Handles waiting messages at least once, even for 0 milliseconds. The unsigned difference stays
// right when the tick count wraps.
void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  MSG msg;
  do {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

COLORREF ClientPixel(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool CaptureWindow(HWND window, const std::string& bmpPath) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(memory, old);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height means rows run from bottom to top, the usual BMP order.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
  std::vector<BYTE> pixels(size_t(stride) * height);
  const int lines = GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                              DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (lines != height) return false;

  BITMAPFILEHEADER file{};
  // The bytes "BM" in little-endian order, which open every BMP file.
  file.bfType = 0x4D42;
  // 24-bit pixels need no colour table, so they follow the two headers directly.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + DWORD(pixels.size());
  FILE* out = std::fopen(bmpPath.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
                       std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
  // Closing flushes buffered data and can fail itself, so its result counts; it comes first so the
  // file is closed even after a failed write.
  return std::fclose(out) == 0 && written;
}

bool SaveScreenshot(HWND window, const std::string& name) {
  const std::string folder = WindowsPath(QV_SCREENSHOT_DIR);
  // Fails harmlessly when the folder exists; if it cannot be made, opening the file fails and the
  // result is false.
  CreateDirectoryA(folder.c_str(), nullptr);
  return CaptureWindow(window, folder + "\\" + name + ".bmp");
}

}  // namespace qvtest
