#pragma once
// A drop-down list's items as the tests compare them.
#include <windows.h>

#include <string>
#include <vector>

#include "control_helpers.h"

namespace qvtest {

inline std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  for (int i = 0; i < fw::ComboCount(combo); ++i) items.push_back(fw::ComboItemText(combo, i));
  return items;
}

// The selected item's text; empty with no selection.
inline std::string SelectedItem(HWND combo) { return fw::ComboItemText(combo, fw::ComboSelection(combo)); }

}  // namespace qvtest
