#pragma once
// The system's HTML help viewer, loaded when first asked for, so that a
// module that never shows help never loads it.
#include <windows.h>

#include <string>

namespace fw {

// Opens a compiled help file at its default topic; false when no viewer
// window opened (no viewer, a missing file).
bool ShowHtmlHelp(HWND owner, const std::string& helpFile);

}  // namespace fw
