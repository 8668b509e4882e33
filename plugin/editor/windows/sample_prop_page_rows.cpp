// The page's rows as the user works them: the keep and mute toggles, the
// value buttons with the in-place value editor, the four column buttons and
// "Clear".
#include <cstring>

#include "control_helpers.h"
#include "editor_resources.h"
#include "error_code.h"
#include "error_message.h"
#include "midi_filter.h"
#include "module_values.h"
#include "row_columns.h"
#include "row_defaults.h"
#include "row_value_text.h"
#include "sample_prop_page.h"

namespace qv {
namespace {

// Rows 0..5 have a random button. Row 6 has only a depth button, and randomButtons has no entry
// for it, so each use of that array tests the row against this first.
constexpr int kRowsWithRandom = 6;

// Gives a reference into the caller's values, so assigning to the result changes the filter's
// settings directly. The order must match the order of the row buttons; the row is not checked
// here.
uint32_t& KeepSwitch(InitialValues& values, int row) {
  uint32_t* switches[kInitialRows] = {&values.keepVelocity, &values.keepExpression, &values.keepWheel,
                                      &values.keepModulation, &values.keepPan};
  return *switches[row];
}

// The start value of an initial row; Wheel and Modulation have none.
int16_t* StartValue(InitialValues& values, int row) {
  // The order is that of KeepSwitch. Callers must test the result for null before they read or
  // write through it.
  int16_t* starts[kInitialRows] = {&values.velocity, &values.expression, nullptr, nullptr, &values.pan};
  return starts[row];
}

void Repaint(const CGradBtn& button) { InvalidateRect(button.hwnd(), nullptr, FALSE); }

bool IsChecked(const CGradBtn& toggle) { return toggle.checkState != 0; }

// Sent rather than posted, so the toggle has handled the message before the caller goes on to read
// its state. The filter is not written here: callers store the switch themselves or run the row's
// handler afterwards.
void SetCheck(CGradBtn& toggle, bool checked) {
  SendMessageA(toggle.hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsEnabled(const CGradBtn& button) { return IsWindowEnabled(button.hwnd()) != FALSE; }

}  // namespace

void CMFCSamplePropPage::RegisterRowHandlers() {
  for (int row = 0; row < kInitialRows; ++row) {
    OnCommand(IDC_KEEP_START + row, BN_CLICKED, [this, row] { OnInitialToggle(row); });
    OnCommand(IDC_INITIAL_START + row, BN_CLICKED, [this, row] { EditInitialValue(row); });
  }
  for (int row = 0; row < kRegulationRows; ++row) {
    OnCommand(IDC_MUTE_START + row, BN_CLICKED, [this, row] { OnMuteToggle(row); });
    OnCommand(IDC_DEPTH_START + row, BN_CLICKED, [this, row] { EditRegulation(row, true); });
  }
  for (int row = 0; row < kRowsWithRandom; ++row)
    OnCommand(IDC_RANDOM_START + row, BN_CLICKED, [this, row] { EditRegulation(row, false); });
  // Every change of the text is committed at once, so the filter follows the typing. Losing the
  // focus is what ends the edit, and the Enter and Escape handling relies on that.
  OnCommand(IDC_VALUE_EDITOR, EN_CHANGE, &CMFCSamplePropPage::CommitInlineEdit);
  OnCommand(IDC_VALUE_EDITOR, EN_KILLFOCUS, &CMFCSamplePropPage::EndInlineEdit);
  OnCommand(IDC_INITIAL_COLUMN, BN_CLICKED, &CMFCSamplePropPage::OnInitialColumn);
  OnCommand(IDC_MUTE_COLUMN, BN_CLICKED, &CMFCSamplePropPage::OnMuteColumn);
  OnCommand(IDC_DEPTH_COLUMN, BN_CLICKED, &CMFCSamplePropPage::OnDepthColumn);
  OnCommand(IDC_RANDOM_COLUMN, BN_CLICKED, &CMFCSamplePropPage::OnRandomColumn);
  OnCommand(IDC_CLEAR, BN_CLICKED, &CMFCSamplePropPage::OnClear);
}

void CMFCSamplePropPage::ShowPageError(ErrorCode code) { ShowErrorMessage(code, MessageOwner()); }

void CMFCSamplePropPage::ReportRangeError(CGradBtn& button, ErrorCode code) {
  SetFocus(button.hwnd());
  const ErrorCode previous = LastErrorCode.exchange(code);
  ShowPageError(code);
  LastErrorCode = previous;
  // Closing, the box hands the focus to the frame it belongs to.
  SetFocus(button.hwnd());
}

void CMFCSamplePropPage::OnInitialToggle(int row) {
  if (!filter) return;
  CGradBtn& toggle = keepToggles[row];
  CGradBtn& button = initialButtons[row];
  // The face is set even while inputLive is 0, so a page that fills itself still looks right.
  // EditInitialValue later reads face 0 as "kept".
  button.faceIndex = IsChecked(toggle) ? 0 : 2;
  Repaint(button);
  if (!inputLive) return;
  InitialValues& values = filter->state.initialValues;
  KeepSwitch(values, row) = toggle.checkState;
  int16_t* start = StartValue(values, row);
  if (!start) return;
  int16_t value = 0;
  // The value is taken from the button's caption. A caption of 64 is stored; 128 leaves the old
  // start value in place and is reported, but only if the button is enabled.
  if (CaptionValueInRange(button.caption, 127, &value))
    *start = value;
  else if (IsEnabled(button))
    ReportRangeError(button, ErrorInteger0To127);
}

void CMFCSamplePropPage::OnMuteToggle(int row) {
  if (!filter) return;
  CGradBtn* random = row < kRowsWithRandom ? &randomButtons[row] : nullptr;
  // Comes before the values are stored, because a caption out of range is reported only for an
  // enabled button, and this call decides which buttons are enabled. Row 0 uses entry 1 of the
  // filter's arrays, row 6 entry 7.
  EnableRowButtons(muteToggles[row], depthButtons[row], random, filter->notInStyle[row + 1] != 0);
  FeaturePair& pair = filter->state.amounts.pairs[row + 1];
  uint32_t& mute = filter->state.muteFlags[row + 1];
  if (random) {
    StoreRegulationRow(pair.amount, &pair.random, mute, depthButtons[row], random, muteToggles[row]);
  } else {
    // The last row is stored here without a random value. The slider is refreshed below even when
    // nothing was stored.
    if (inputLive) {
      mute = muteToggles[row].checkState;
      int16_t amount = 0;
      if (CaptionValueInRange(depthButtons[row].caption, 200, &amount))
        pair.amount = amount;
      else if (IsEnabled(depthButtons[row]))
        ReportRangeError(depthButtons[row], ErrorInteger0To200);
    }
    RefreshVariableSlider();
  }
  // Muting decides whether an axis showing this row is active, so those axes are bound again.
  RebindRegulators(row);
}

bool CMFCSamplePropPage::StoreRegulationRow(int16_t& amount, int16_t* random, uint32_t& mute, CGradBtn& depthButton,
                                            CGradBtn* randomButton, const CGradBtn& muteToggle) {
  if (!inputLive) return true;
  // Values are stored one by one and not rolled back. With depth 150 and an enabled random button
  // showing 31, the switch and the amount 150 are kept, the old random value stays, and the result
  // is false.
  mute = muteToggle.checkState;
  int16_t value = 0;
  if (CaptionValueInRange(depthButton.caption, 200, &value)) {
    amount = value;
  } else if (IsEnabled(depthButton)) {
    ReportRangeError(depthButton, ErrorInteger0To200);
    return false;
  }
  if (!randomButton) return true;
  if (CaptionValueInRange(randomButton->caption, 30, &value)) {
    *random = value;
  } else if (IsEnabled(*randomButton)) {
    ReportRangeError(*randomButton, ErrorInteger0To30);
    return false;
  }
  return true;
}

void CMFCSamplePropPage::EditInitialValue(int row) {
  if (!filter) return;
  CGradBtn& button = initialButtons[row];
  InitialValues& values = filter->state.initialValues;
  // A click on a kept value only releases it; the editor opens on the next click, when the face is
  // 2.
  if (button.faceIndex == 0) {
    SetCheck(keepToggles[row], false);
    KeepSwitch(values, row) = 0;
    button.faceIndex = 2;
    Repaint(button);
    SetPageModified();
    return;
  }
  // "del": the start action of Wheel and Modulation has no value to edit.
  if (int16_t* start = StartValue(values, row)) valueEditor.Open(button, start, 0, 127, false);
}

void CMFCSamplePropPage::EditRegulation(int row, bool depth) {
  if (!filter) return;
  CGradBtn* random = row < kRowsWithRandom ? &randomButtons[row] : nullptr;
  FeaturePair& pair = filter->state.amounts.pairs[row + 1];
  // The depth button's face decides for both buttons of the row.
  if (depthButtons[row].faceIndex == 0) {
    // A click on either button of a muted row unmutes it and opens no editor. The toggle must be
    // unchecked first, since EnableRowButtons picks the faces from it.
    SetCheck(muteToggles[row], false);
    filter->state.muteFlags[row + 1] = 0;
    EnableRowButtons(muteToggles[row], depthButtons[row], random, filter->notInStyle[row + 1] != 0);
    // Without a random button this is the last row, the one the slider shows.
    if (!random) RefreshVariableSlider();
    RebindRegulators(row);
    SetPageModified();
    return;
  }
  if (depth)
    valueEditor.Open(depthButtons[row], &pair.amount, 0, 200, true);
  else if (random)
    valueEditor.Open(*random, &pair.random, 0, 30, true);
}

void CMFCSamplePropPage::CommitInlineEdit() {
  if (!filter || !valueEditor.Commit()) return;
  // The upper limit tells which kind of value is edited: 200 is used for depth, 127 for start
  // values and 30 for random. Only for depth does the subtraction give a row, for example 1006 -
  // 1004 = 2.
  if (valueEditor.RangeTop() == 200) RefreshRowViews(int(valueEditor.editButtonId) - IDC_DEPTH_START);
  SetPageModified();
}

void CMFCSamplePropPage::EndInlineEdit() { valueEditor.End(); }

bool CMFCSamplePropPage::PreTranslateEditor(const MSG& message) {
  if (!valueEditor.IsOpen()) return false;
  HWND styleList = Item(IDC_STYLE);
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    // Moving the focus away closes the editor through EN_KILLFOCUS. The key is used up so that the
    // dialog does not take it as its default button.
    SetFocus(styleList);
    return true;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    // The old value goes back first, so that the views below are refreshed from it, and the editor
    // closes last, when the focus moves.
    valueEditor.Restore();
    const int row = int(valueEditor.editButtonId) - IDC_DEPTH_START;
    // The edited button may belong to another column: the random button 1020 gives 1020 - 1004 =
    // 16, which is no row here, and no slider or knob is refreshed.
    if (row >= 0 && row < kRegulationRows) RefreshRowViews(row);
    SetPageModified();
    SetFocus(styleList);
    return true;
  }
  return valueEditor.FilterPress(message, styleList);
}

void CMFCSamplePropPage::OnInitialColumn() {
  if (!filter) return;
  uint32_t checked[kInitialRows];
  // The states are copied before any toggle changes, so the step is chosen from the column as the
  // user saw it.
  for (int row = 0; row < kInitialRows; ++row) checked[row] = keepToggles[row].checkState;
  switch (InitialColumn(checked, filter->styleInitialValues)) {
    case InitialColumnStep::CheckAll:
      for (CGradBtn& toggle : keepToggles) SetCheck(toggle, true);
      break;
    case InitialColumnStep::TakeStyleValues:
      TakeStyleStartValues(filter->state.initialValues, filter->styleInitialValues);
      // Needed before the loop below: OnInitialToggle reads the captions back into the filter, and
      // stale captions would overwrite the style's values just taken.
      RefreshInitialRows();
      break;
    case InitialColumnStep::UncheckAll:
      for (CGradBtn& toggle : keepToggles) SetCheck(toggle, false);
      break;
  }
  // SetCheck alone stores nothing, so each row's handler now updates the face, the switch and the
  // start value.
  for (int row = 0; row < kInitialRows; ++row) OnInitialToggle(row);
}

void CMFCSamplePropPage::OnMuteColumn() {
  if (!filter) return;
  uint32_t checked[kRegulationRows];
  for (int row = 0; row < kRegulationRows; ++row) checked[row] = muteToggles[row].checkState;
  const int check = MuteColumnCheck(checked, filter->notInStyle);
  if (check < 0) return;
  // All toggles of rows the style uses are set before the first handler runs, as a handler may
  // stop at a message about a value out of range.
  for (int row = 0; row < kRegulationRows; ++row)
    if (filter->notInStyle[row + 1] == 0) SetCheck(muteToggles[row], check != 0);
  for (int row = 0; row < kRegulationRows; ++row)
    if (filter->notInStyle[row + 1] == 0) OnMuteToggle(row);
}

void CMFCSamplePropPage::OnDepthColumn() {
  if (!filter) return;
  inputLive = 0;
  const ColumnOutcome outcome =
      DepthColumn(RegulationRows{filter->state.amounts, filter->state.muteFlags, filter->notInStyle});
  // The rows are shown again only if a value changed; whether the page is marked modified is a
  // separate answer. Marking waits until inputLive is 1 again.
  if (outcome.changed) RefreshRegulationRows();
  inputLive = 1;
  if (outcome.mark) SetPageModified();
}

void CMFCSamplePropPage::OnRandomColumn() {
  if (!filter) return;
  inputLive = 0;
  const ColumnOutcome outcome =
      RandomColumn(RegulationRows{filter->state.amounts, filter->state.muteFlags, filter->notInStyle});
  // Unlike the depth column, the rows are refreshed here whatever the outcome.
  RefreshRegulationRows();
  inputLive = 1;
  if (outcome.mark) SetPageModified();
}

void CMFCSamplePropPage::OnClear() {
  if (!filter) return;
  inputLive = 0;
  // The filter's values are reset first, as both refreshes below show what the filter then holds.
  ResetFromStyleDefaults(false);
  RefreshInitialRows();
  RefreshRegulationRows();
  inputLive = 1;
  SetPageModified();
}

void CMFCSamplePropPage::ShowRowValue(int row) {
  // Regulator axes may name a row outside 0..6, and OnRegulatorChanged passes the moved rows on
  // without testing them, so such a row is ignored here.
  if (row < 0 || row >= kRegulationRows) return;
  depthButtons[row].SetValue(filter->state.amounts.pairs[row + 1].amount);
  if (row == kRegulationRows - 1) ShowVariableOnSlider();
}

}  // namespace qv
