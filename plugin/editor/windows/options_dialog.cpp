/*
 * Shows the module options in a dialog and takes them back when the user presses OK. OnInitDialog
 * copies the options into the controls, command handlers follow the radio buttons and row check
 * boxes, and OnOK reads the fields into locals before storing them. Refuse ends an OnOK early and
 * leaves the dialog open. OnOptions saves the options only when the dialog ended with IDOK.
 */
#include "options_dialog.h"

#include <commctrl.h>

#include "application.h"
#include "control_helpers.h"
#include "editor_resources.h"
#include "error_code.h"
#include "error_message.h"
#include "html_help.h"
#include "module_values.h"

namespace qv {
namespace {

// A row's controls are found by adding the row number, so the ids of each kind must be
// consecutive.
constexpr int kRowCheck = IDC_OPT_TEMPO_CHECK, kRowStep = IDC_OPT_TEMPO_STEP, kRowSpin = IDC_OPT_TEMPO_SPIN;
// Rows 1 to 4 and the thinning kind each sets.
constexpr ThinningKind kRowKinds[5] = {ThinTempo, ThinExpression, ThinWheel, ThinModulation, ThinPan};

struct Radio {
  int id;
  uint8_t controller;
};
constexpr Radio kRadios[4] = {{IDC_OPT_VOLUME, 7}, {IDC_OPT_EXPRESSION, 11}, {IDC_OPT_BREATH, 2},
                              {IDC_OPT_BRIGHTNESS, 74}};

}  // namespace

COptions::COptions(HINSTANCE module) : Dialog(module, IDD_OPTIONS) {
  fw::InitCommonControlsOnce();  // the template's up-downs
  // The controller is captured by value, as radio refers to the loop's current element only.
  for (const Radio& radio : kRadios)
    OnCommand(radio.id, BN_CLICKED, [this, controller = radio.controller] { expressionChoice = controller; });
  for (int row = 1; row <= 4; ++row) OnCommand(kRowCheck + row, BN_CLICKED, [this, row] { EnableRow(row); });
  OnCommand(IDC_OPT_HELP, BN_CLICKED, &COptions::OnHelp);
}

BOOL COptions::OnInitDialog() {
  // An unknown controller shows as Expression (11), stored only by OK.
  expressionChoice = 11;
  for (const Radio& r : kRadios)
    if (r.controller == TheModuleOptions.ExpressionController) expressionChoice = r.controller;
  for (const Radio& r : kRadios) fw::SetChecked(Item(r.id), r.controller == expressionChoice);
  markerMode = TheModuleOptions.PhraseMarkerMode;
  // The range limits the arrows but not typed text, so OnOK checks the numbers again.
  fw::SetUpDownRange(Item(IDC_OPT_MARKER_SPIN), 0, 127);
  fw::ShowInteger(Item(IDC_OPT_MARKER), TheModuleOptions.MarkerController);
  for (int row = 0; row <= 4; ++row) fw::SetUpDownRange(Item(kRowSpin + row), 2, 64);
  for (int row = 1; row <= 4; ++row) {
    const ThinningPair& pair = TheModuleOptions.ThinningSettings[kRowKinds[row]];
    fw::SetChecked(Item(kRowCheck + row), pair.enabled != 0);
    fw::ShowInteger(Item(kRowStep + row), pair.step);
    EnableRow(row);
  }
  return TRUE;
}

void COptions::EnableRow(int row) {
  const BOOL on = fw::IsChecked(Item(kRowCheck + row));
  EnableWindow(Item(kRowStep + row), on);
  EnableWindow(Item(kRowSpin + row), on);
}

void COptions::Refuse(int editId, ErrorCode errorCode) {
  HWND edit = Item(editId);
  // OnOK also checks rows that are switched off, whose edit is disabled and could not take the
  // focus.
  EnableWindow(edit, TRUE);
  // The code stands in LastErrorCode only while the message is shown.
  LastErrorCode = errorCode;
  ShowErrorMessage(errorCode);
  LastErrorCode = ErrorNone;
  // Once the message is read, the field waits for a new entry.
  SetFocus(edit);
  fw::SelectAllText(edit);
}

void COptions::OnOK() {
  // Everything is checked before anything is stored, so Cancel after a
  // refusal leaves the options as they were.
  long marker = 0;
  // 127 passes and 128 is refused; text that is not a number is refused in the same way.
  if (!fw::ReadInteger(Item(IDC_OPT_MARKER), false, marker) || marker > 127)
    return Refuse(IDC_OPT_MARKER, ErrorInteger0To127);
  long steps[5] = {};
  // Steps 2 and 64 pass, 1 and 65 do not. The first bad row ends the check, so one message appears
  // per OK.
  for (int row = 1; row <= 4; ++row)
    if (!fw::ReadInteger(Item(kRowStep + row), false, steps[row]) || steps[row] < 2 || steps[row] > 64)
      return Refuse(kRowStep + row, ErrorInteger2To64);
  TheModuleOptions.MarkerController = uint8_t(marker);
  TheModuleOptions.ExpressionController = expressionChoice;
  TheModuleOptions.PhraseMarkerMode = markerMode;
  for (int row = 1; row <= 4; ++row) {
    ThinningPair& pair = TheModuleOptions.ThinningSettings[kRowKinds[row]];
    pair.enabled = fw::IsChecked(Item(kRowCheck + row)) ? 1 : 0;
    pair.step = int32_t(steps[row]);
  }
  // Reached only after every field has passed, which keeps the dialog open after a refusal.
  Dialog::OnOK();
}

void COptions::OnHelp() {
  if (const fw::Application* app = fw::Application::Current()) fw::ShowHtmlHelp(hwnd(), app->helpFilePath());
}

void OnOptions(HWND owner, HINSTANCE module, SettingsKeyOpener openSettings) {
  COptions dialog(module);
  if (dialog.DoModal(owner) == IDOK) WriteModuleOptions(TheModuleOptions, openSettings);
}

}  // namespace qv
