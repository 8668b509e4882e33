#pragma once
// What a window looks like on the screen, for tests that run under Xvfb
// (on Wine's null driver nothing reaches the screen).
#include <windows.h>

#include <string>

namespace qvtest {

// Lets a window paint: dispatches this thread's messages for a while.
void PumpMessages(DWORD milliseconds);

// The colour on the screen at a point of a window's client area.
COLORREF ClientPixel(HWND window, int x, int y);

// Writes the window's on-screen rectangle as a 24-bit BMP file.
bool CaptureWindow(HWND window, const std::string& bmpPath);

// Saves it as <name>.bmp in the tree's screenshot folder, which tools/test
// turns into PNG.
bool SaveScreenshot(HWND window, const std::string& name);

}  // namespace qvtest
