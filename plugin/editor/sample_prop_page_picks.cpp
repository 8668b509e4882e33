// The user's picks in the category and style lists.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "category_pick.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "error_code.h"
#include "midi_filter.h"
#include "module_values.h"
#include "sample_prop_page.h"
#include "style_reader.h"

namespace qv {
namespace {

// A list item's text as a style name field holds it: cut to fit, terminated.
void StoreName(char (&field)[kStyleNameSize], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int count = fw::ComboCount(combo);
  for (int i = 0; i < count; ++i) items.push_back(fw::ComboItemText(combo, i));
  return items;
}

}  // namespace

void CMFCSamplePropPage::RegisterPickHandlers() {
  OnCommand(IDC_STYLE, CBN_SELCHANGE, &CMFCSamplePropPage::OnStyleSelected);
  OnCommand(IDC_CATEGORY, CBN_SELCHANGE, &CMFCSamplePropPage::OnCategorySelected);
}

void CMFCSamplePropPage::OnCategorySelected() {
  if (!filter) return;
  HWND categories = Item(IDC_CATEGORY);
  HWND styles = Item(IDC_STYLE);
  const CategoryPick pick = PickCategory(ComboItems(categories), fw::ComboSelection(categories));
  if (pick.item < 0) return;
  if (pick.refused) {
    fw::ComboReset(styles);
    LastErrorCode = ErrorCantOpenFile;
    ShowPageError(ErrorCantOpenFile);
    fw::ComboSelect(categories, pick.item);
  }
  // The first category begins with "[" too: it stays selected, with no styles.
  if (!pick.open) return;
  StoreName(filter->state.styleCategory, fw::ComboItemText(categories, pick.item));
  FillStyleCombo();
  fw::ComboSelect(styles, 0);
  OnStyleSelected();
  SetFocus(styles);
}

void CMFCSamplePropPage::OnStyleSelected() {
  if (!filter) return;
  HWND styles = Item(IDC_STYLE);
  const int selected = fw::ComboSelection(styles);
  if (selected >= 0) {
    inputLive = 0;
    StoreName(filter->state.styleName, fw::ComboItemText(styles, selected));
    // A bypassed filter tells the reader that this is a new pick.
    filter->bypass = 1;
    LoadStyle(*filter, this, true, false);
    inputLive = 1;
  }
  // Also after a failed read: the filter then runs without the style's rules.
  SetPageModified();
}

}  // namespace qv
