// The regulators and the slider as the user moves them, the axis lists, and
// the page's drawing of its buttons when the system asks for it.
#include <algorithm>

#include "control_helpers.h"
#include "draw_page_button.h"
#include "editor_resources.h"
#include "midi_filter.h"
#include "regulator_rows.h"
#include "row_columns.h"
#include "sample_prop_page.h"

namespace qv {
namespace {

// The last of rows 0..6, the one row whose amount the slider also shows and sets.
constexpr int kVariableRow = kRegulationRows - 1;

}  // namespace

void CMFCSamplePropPage::RegisterBindingHandlers() {
  // The four axis lists are IDC_AXIS_R0X, R0Y, R1X, R1Y in a row.
  for (int axis = 0; axis < 4; ++axis)
    OnCommand(IDC_AXIS_R0X + axis, CBN_SELCHANGE, [this, axis] { OnAxisSelected(axis); });
  OnMessage(WM_HSCROLL, &CMFCSamplePropPage::OnVariableSlider);
  OnMessage(UM_REGULATOR_CHANGED, &CMFCSamplePropPage::OnRegulatorChanged);
  OnMessage(WM_DRAWITEM, &CMFCSamplePropPage::OnDrawItem);
}

void CMFCSamplePropPage::OnAxisSelected(int axis) {
  if (!filter) return;
  const int row = fw::ComboSelection(Item(IDC_AXIS_R0X + axis));
  // No pick in the list: the axis keeps its present row.
  if (row < 0) return;
  filter->state.regulatorAxes[axis] = uint32_t(row);
  BindAxis(axis);
  // Two axes make one regulator: 0 and 1 belong to the first, 2 and 3 to the second, so axis 3
  // gives 3 / 2 = 1. The knob is placed only after BindAxis, because its position depends on the
  // new binding.
  CReg2D& regulator = regulators[axis / 2];
  regulator.PlaceKnob();
  InvalidateRect(regulator.hwnd(), nullptr, TRUE);
}

void CMFCSamplePropPage::RebindRegulators(int row) {
  for (int axis = 0; axis < 4; ++axis) {
    // The search goes on after a match, since several axes may show the same row.
    if (filter->state.regulatorAxes[axis] != uint32_t(row)) continue;
    BindAxis(axis);
    // Shown at once; the knob keeps its place until it is next placed.
    InvalidateRect(regulators[axis / 2].knob.hwnd(), nullptr, FALSE);
  }
}

void CMFCSamplePropPage::PlaceKnobsShowing(int row) {
  for (int regulator = 0; regulator < 2; ++regulator)
    if (RegulatorShowsRow(filter->state.regulatorAxes, regulator, row)) regulators[regulator].PlaceKnob();
}

void CMFCSamplePropPage::RefreshRowViews(int row) {
  PlaceKnobsShowing(row);
  if (row == kVariableRow) ShowVariableOnSlider();
}

void CMFCSamplePropPage::ShowVariableOnSlider() {
  const int16_t amount = filter->state.amounts.pairs[FeatureVariable].amount;
  // The clamp touches only what is shown: a stored 250 puts the slider at 200 and stays 250 in the
  // filter.
  slider.SetValue(filter->notInStyle[FeatureVariable] ? 100 : std::clamp<int>(amount, 0, 200));
}

// Stores no amount itself; it brings the captions, the slider and the knobs into line with the
// filter's amounts after a regulator was moved.
LRESULT CMFCSamplePropPage::OnRegulatorChanged(WPARAM regulatorIndex, LPARAM axes) {
  if (!filter) return 0;
  const int sender = regulatorIndex == 0 ? 0 : 1;
  const uint32_t(&rows)[4] = filter->state.regulatorAxes;
  const MovedRows moved = RegulatorMovedRows(rows, sender, uint32_t(axes));
  ShowRowValue(moved.xRow);
  ShowRowValue(moved.yRow);
  regulators[sender].PlaceKnob();
  const int other = 1 - sender;
  // The other regulator matters only when it shares a moved row, for example when its Y axis shows
  // the row that the sender's X axis has just changed.
  if (RegulatorShowsRow(rows, other, moved.xRow) || RegulatorShowsRow(rows, other, moved.yRow))
    regulators[other].PlaceKnob();
  SetPageModified();
  return 0;
}

LRESULT CMFCSamplePropPage::OnVariableSlider(WPARAM code, LPARAM from) {
  // The end-of-scroll notice only closes a movement, so it must not mark the page modified once
  // more.
  if (!filter || reinterpret_cast<HWND>(from) != slider.hwnd() || LOWORD(code) == SB_ENDSCROLL) return 0;
  const int16_t amount = int16_t(slider.GetValue());
  // Stored before the knobs are placed, because they are bound to this amount.
  filter->state.amounts.pairs[FeatureVariable].amount = amount;
  depthButtons[kVariableRow].SetValue(amount);
  PlaceKnobsShowing(kVariableRow);
  SetPageModified();
  return 0;
}

LRESULT CMFCSamplePropPage::OnDrawItem(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const CGradBtn* button = item ? ButtonById(int(item->CtlID)) : nullptr;
  // FALSE leaves the item reported as not drawn; TRUE is returned only after DrawPageButton has
  // run.
  if (!filter || !button) return FALSE;
  DrawPageButton(*item, *button, ButtonPens{penDarkShadow, penHighlight, penShadow, penFace});
  return TRUE;
}

}  // namespace qv
