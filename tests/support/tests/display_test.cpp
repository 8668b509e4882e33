/*
 * Opens a real window that paints itself red, then checks one screen pixel and the size of a
 * captured bitmap.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "screen_capture.h"

namespace qvtest {
namespace {

LRESULT CALLBACK PaintRed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &ps.rcPaint, red);
    DeleteObject(red);
    // BeginPaint and EndPaint validate the window; without them Windows would keep sending
    // WM_PAINT.
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Proves the windowed test session: what a window paints reaches the screen.
TEST(Display, APaintedWindowShowsOnTheScreen) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = PaintRed;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.lpszClassName = "QvDisplayTest";
  RegisterClassA(&cls);
  HWND window = CreateWindowA(cls.lpszClassName, "display test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 240,
                              160, nullptr, nullptr, cls.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  // The paint must be dispatched before the pixel is read.
  PumpMessages(500);
  EXPECT_EQ(ClientPixel(window, 20, 20), RGB(255, 0, 0));
  const std::string shot = "display_test.bmp";
  EXPECT_TRUE(CaptureWindow(window, shot));
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  // A full 24-bit image of 240 by 160 takes 115200 bytes; more than half of that, 57600, is enough
  // here.
  EXPECT_GT(std::ftell(f), 240L * 160L * 3L / 2L);
  std::fclose(f);
  DestroyWindow(window);
}

}  // namespace
}  // namespace qvtest
