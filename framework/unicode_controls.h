#pragma once
// Controls read and written as UTF-16 text, for programs whose texts are.
#include <windows.h>

#include <string>

namespace fw {

std::wstring WindowTextWide(HWND window);

// List boxes: lines added at the end, in the order given.
void ListBoxAdd(HWND listBox, const std::wstring& line);
void ListBoxReset(HWND listBox);

}  // namespace fw
