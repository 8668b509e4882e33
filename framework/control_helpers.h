#pragma once
// Small helpers for the system's controls, by window handle.
#include <windows.h>

#include <string>
#include <vector>

namespace fw {

std::string WindowText(HWND window);

// Combo boxes and drop-down lists. Indexes are the list's; -1 is none.
int ComboAdd(HWND combo, const std::string& text);
// The first item from start on (wrapping) that begins with prefix, any case.
int ComboFindPrefix(HWND combo, const std::string& prefix, int start = -1);
void ComboSelect(HWND combo, int index);
int ComboSelection(HWND combo);
int ComboCount(HWND combo);
std::string ComboItemText(HWND combo, int index);
std::vector<std::string> ComboItems(HWND combo);
void ComboReset(HWND combo);

// Edits.
void SelectAllText(HWND edit);

// The common controls' classes, before a window or template uses them.
void InitCommonControlsOnce();

// Up-down controls; the common controls are initialised before the first.
HWND CreateUpDown(HWND parent, DWORD style, const RECT& rect, UINT id);
void SetUpDownBuddy(HWND upDown, HWND buddy);
void SetUpDownRange(HWND upDown, int lowest, int highest);

// Check boxes and radio buttons.
bool IsChecked(HWND button);
void SetChecked(HWND button, bool checked);

// Integers in a control's text: blanks around the digits allowed, a minus
// sign only when negative numbers are; nothing else.
bool ReadInteger(HWND window, bool allowNegative, long& value);
void ShowInteger(HWND window, long value);
std::string FormatInteger(long value);

}  // namespace fw
