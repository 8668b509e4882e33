// The user's picks in the category and style lists.
#include "category_pick.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "error_code.h"
#include "midi_filter.h"
#include "module_values.h"
#include "sample_prop_page.h"
#include "style_name_field.h"
#include "style_reader.h"

namespace qv {

void CMFCSamplePropPage::RegisterPickHandlers() {
  OnCommand(IDC_STYLE, CBN_SELCHANGE, &CMFCSamplePropPage::OnStyleSelected);
  OnCommand(IDC_CATEGORY, CBN_SELCHANGE, &CMFCSamplePropPage::OnCategorySelected);
}

void CMFCSamplePropPage::OnCategorySelected() {
  if (!filter) return;
  HWND categories = Item(IDC_CATEGORY);
  HWND styles = Item(IDC_STYLE);
  const CategoryPick pick = PickCategory(fw::ComboItems(categories), fw::ComboSelection(categories));
  if (pick.item < 0) return;
  if (pick.refused) {
    fw::ComboReset(styles);
    LastErrorCode = ErrorCantOpenFile;
    ShowPageError(ErrorCantOpenFile);
    fw::ComboSelect(categories, pick.item);
  }
  // The first category begins with "[" too: it stays selected, with no styles.
  if (!pick.open) return;
  StoreStyleName(filter->state.styleCategory, fw::ComboItemText(categories, pick.item));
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
    StoreStyleName(filter->state.styleName, fw::ComboItemText(styles, selected));
    // A bypassed filter tells the reader that this is a new pick.
    filter->bypass = 1;
    LoadStyle(*filter, this, StyleRead::Pick);
    inputLive = 1;
  }
  // Also after a failed read: the filter then runs without the style's rules.
  SetPageModified();
}

}  // namespace qv
