// What the page shows of the filter: the lists, the style's texts, the rows
// and the bindings of the regulators and the slider.
#include <algorithm>

#include "control_helpers.h"
#include "editor_resources.h"
#include "midi_filter.h"
#include "row_defaults.h"
#include "sample_prop_page.h"
#include "style_lists.h"
#include "style_texts.h"
#include "style_usage.h"

namespace qv {
namespace {

// Face of a value button: grey while its row's switch is checked.
uint32_t ValueFace(const CGradBtn& toggle) { return toggle.checkState ? 0 : 2; }

// Repaints without erasing first. The call only queues the repaint, so several changes in a row
// are painted once.
void ShowFace(CGradBtn& button, uint32_t face) {
  button.faceIndex = face;
  InvalidateRect(button.hwnd(), nullptr, FALSE);
}

}  // namespace

// Adds to whatever the combo already holds, without the reset that FillStyleCombo does, so a
// second call on the same combo would list the names twice.
void CMFCSamplePropPage::FillCategoryCombo() {
  for (const std::string& name : ListStyleCategories()) fw::ComboAdd(Item(IDC_CATEGORY), name);
}

// Rebuilds the list from the category selected at that moment. The reset comes before the
// selection check, so with no category chosen the combo ends up empty and does not keep the styles
// of an earlier one.
void CMFCSamplePropPage::FillStyleCombo() {
  HWND styles = Item(IDC_STYLE);
  fw::ComboReset(styles);
  const int category = fw::ComboSelection(Item(IDC_CATEGORY));
  if (category < 0) return;
  for (const std::string& name : ListCategoryStyles(fw::ComboItemText(Item(IDC_CATEGORY), category)))
    fw::ComboAdd(styles, name);
}

// Takes the style's start values in both cases; keepValues only protects the row amounts and the
// mute flags. The early return also leaves the mute switches as they are, since their flags have
// not changed.
void CMFCSamplePropPage::ResetFromStyleDefaults(bool keepValues) {
  FilterState& state = filter->state;
  TakeStyleStartValues(state.initialValues, filter->styleInitialValues);
  if (keepValues) return;
  ResetRowAmounts(state.amounts, state.muteFlags);
  ShowMuteToggles();
  // Paints the switches at once, without waiting for the message loop to get to WM_PAINT.
  for (CGradBtn& toggle : muteToggles) UpdateWindow(toggle.hwnd());
}

// Only velocity, expression and pan carry a number here, on buttons 0, 1 and 4. Buttons 2 and 3
// get no text or value from this method, just the face that follows their keep switch.
void CMFCSamplePropPage::RefreshInitialRows() {
  const InitialValues& initial = filter->state.initialValues;
  const int16_t values[3] = {initial.velocity, initial.expression, initial.pan};
  CGradBtn* shown[3] = {&initialButtons[0], &initialButtons[1], &initialButtons[4]};
  for (int i = 0; i < 3; ++i) {
    SetWindowTextA(shown[i]->hwnd(), fw::FormatInteger(values[i]).c_str());
    shown[i]->SetValue(values[i]);
  }
  const uint32_t keep[5] = {initial.keepVelocity, initial.keepExpression, initial.keepWheel, initial.keepModulation,
                            initial.keepPan};
  for (int row = 0; row < 5; ++row) {
    // The switch is set before the face is picked, because ValueFace reads the state of the
    // switch.
    fw::SetChecked(keepToggles[row].hwnd(), keep[row] != 0);
    ShowFace(initialButtons[row], ValueFace(keepToggles[row]));
  }
}

void CMFCSamplePropPage::ShowHeaderTexts(const StyleHeader& header) {
  const auto show = [this](int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); };
  show(IDC_REQ_TEMPO, ShowRangeText(header.tempo.low, header.tempo.high));
  show(IDC_REQ_DURATIONS, ShowNoteLengthRange(header.durations.low, header.durations.high));
  show(IDC_REQ_VELOCITY, ShowRangeText(header.velocity.low, header.velocity.high));
  show(IDC_REQ_EXPRESSION, ShowRangeText(header.expression.low, header.expression.high));
  show(IDC_REQ_SCORE_TYPE, header.scoreType);
  show(IDC_REQ_PHRASE_MARK, header.phraseMark);
  show(IDC_REQ_NOTES_RANGE, ShowRangeText(header.notesRange.low, header.notesRange.high));
  // A time base of 0 stands for no demand and gets a word; any other number is passed as both ends
  // of a range.
  show(IDC_REQ_TIME_BASE, header.timeBase == 0 ? "Indifferent" : ShowRangeText(header.timeBase, header.timeBase));
  show(IDC_REQ_METER, header.meter);
  show(IDC_ACT_NOTES_GEN, header.notesGen);
  show(IDC_ACT_SOLO_TRANSF, header.soloTransf);
  show(IDC_ACT_NOTES_DEL, header.notesDel);
  show(IDC_ACT_NOTES_DEC, header.notesDec);
  show(IDC_TEST_EXAMPLE, header.testExample);
}

// The four axis combos have consecutive ids, so axis 0 to 3 is simply added to the first one. Row
// is unsigned, so the one comparison with 7 covers every number that names no row.
void CMFCSamplePropPage::SelectAxisRow(int axis, uint32_t row) {
  // A stored number that names no row shows no row.
  fw::ComboSelect(Item(IDC_AXIS_R0X + axis), row < 7 ? int(row) : -1);
}

void CMFCSamplePropPage::ShowVariableLabel(const std::string& label) {
  SetWindowTextA(Item(IDC_VARIABLE_LABEL), label.c_str());
}

void CMFCSamplePropPage::ShowDescription(const std::string& text) {
  SetWindowTextA(Item(IDC_DESCRIPTION), text.c_str());
}

// Turns the feature into a row index by taking off FeatureStartTime. There are seven depth buttons
// but six random buttons, so row 6 passes a null pointer for the second one.
void CMFCSamplePropPage::ShowRegulationRow(FeatureId feature, bool used) {
  const int row = feature - FeatureStartTime;
  const FeaturePair& pair = filter->state.amounts.pairs[feature];
  depthButtons[row].SetValue(pair.amount);
  CGradBtn* random = row < 6 ? &randomButtons[row] : nullptr;
  if (random) random->SetValue(pair.random);
  EnableRowButtons(muteToggles[row], depthButtons[row], random, !used);
}

// The slider does not clamp what it is given, so the amount is clamped here: a stored 250 puts the
// thumb at 200 while the state keeps 250. A feature the style does not use shows the middle, 100.
// A muted one keeps its position but is disabled.
void CMFCSamplePropPage::RefreshVariableSlider() {
  const bool used = filter->notInStyle[FeatureVariable] == 0;
  slider.Enable(used && filter->state.muteFlags[FeatureVariable] == 0);
  slider.SetValue(used ? std::clamp<int32_t>(filter->state.amounts.pairs[FeatureVariable].amount, 0, 200) : 100);
}

void CMFCSamplePropPage::BindRegulators() {
  for (int axis = 0; axis < 4; ++axis) BindAxis(axis);
  regulators[0].PlaceKnob();
}

void CMFCSamplePropPage::PlaceRegulatorKnobs() {
  for (CReg2D& regulator : regulators) {
    regulator.PlaceKnob();
    InvalidateRect(regulator.hwnd(), nullptr, TRUE);
  }
}

// Looks for the OK button on the page itself first, then in the parent window that frames it. If
// neither has one, nothing happens.
void CMFCSamplePropPage::EnableFrameOk(bool enable) {
  HWND ok = Item(IDOK);
  if (!ok) ok = GetDlgItem(GetParent(hwnd()), IDOK);
  if (ok) EnableWindow(ok, enable);
}

// The amounts are settled first because the rows, the slider and the knobs are all drawn from
// them. inputLive is 0 while the controls are being written and is set to 1 at the end whatever it
// was before, so a caller that had cleared it must clear it again.
void CMFCSamplePropPage::RefreshRegulationRows() {
  inputLive = 0;
  uint8_t usage[kFeatureCount];
  for (int k = 0; k < kFeatureCount; ++k) usage[k] = filter->notInStyle[k] == 0 ? 1 : 0;
  SettleRowAmounts(filter->state.amounts, usage);
  for (int feature = FeatureStartTime; feature <= FeatureVariable; ++feature)
    ShowRegulationRow(FeatureId(feature), usage[feature] != 0);
  RefreshVariableSlider();
  for (int axis = 0; axis < 4; ++axis) BindAxis(axis);
  PlaceRegulatorKnobs();
  inputLive = 1;
}

// A disabled row keeps its last face; an enabled one takes the face that matches its mute switch.
// button2 may be null, for the row without a random button.
void CMFCSamplePropPage::EnableRowButtons(CGradBtn& toggle, CGradBtn& button1, CGradBtn* button2, bool disabled) {
  EnableWindow(toggle.hwnd(), !disabled);
  for (CGradBtn* button : {&button1, button2}) {
    if (!button) continue;
    EnableWindow(button->hwnd(), !disabled);
    if (!disabled) ShowFace(*button, ValueFace(toggle));
  }
}

// Hands out a pointer into the filter's state, not a copy, so whoever keeps it must let go before
// the filter goes away. The row counts as active when the style uses the feature and it is not
// muted. On false both outputs are left untouched, so callers set them beforehand.
bool CMFCSamplePropPage::GetRowBinding(int row, uint32_t* active, int16_t** pointer) const {
  if (row < 0 || row > 6) return false;
  const int feature = row + FeatureStartTime;
  *active = filter->notInStyle[feature] == 0 && filter->state.muteFlags[feature] == 0 ? 1 : 0;
  *pointer = &filter->state.amounts.pairs[feature].amount;
  return true;
}

// Axes are numbered regulator by regulator, x before y: axis 3 gives 3 / 2 = 1 and 3 % 2 = 1, the
// y axis of regulators[1]. Needs calling again after a change of mute flag, usage or chosen row,
// since the active flag is copied here.
void CMFCSamplePropPage::BindAxis(int axis) {
  CReg2D& regulator = regulators[axis / 2];
  const bool yAxis = axis % 2 != 0;
  uint32_t active = 0;
  int16_t* value = nullptr;
  if (!GetRowBinding(int(filter->state.regulatorAxes[axis]), &active, &value)) {
    // A stored row that names no row leaves the axis inactive; the stored
    // number stays as the state gave it.
    regulator.Unbind(yAxis);
    return;
  }
  (yAxis ? regulator.yActive : regulator.xActive) = active;
  (yAxis ? regulator.yValue : regulator.xValue) = value;
}

// Each family of buttons has consecutive ids, so the id's distance from the family's first is the
// array index: IDC_DEPTH_START + 3 gives depthButtons[3]. Returns null for any other control,
// which callers have to check.
CGradBtn* CMFCSamplePropPage::ButtonById(int id) {
  struct Family {
    int first;
    CGradBtn* buttons;
    int count;
  };
  const Family families[] = {{IDC_KEEP_START, keepToggles, 5},   {IDC_INITIAL_START, initialButtons, 5},
                             {IDC_MUTE_START, muteToggles, 7},   {IDC_DEPTH_START, depthButtons, 7},
                             {IDC_RANDOM_START, randomButtons, 6}};
  for (const Family& family : families)
    if (id >= family.first && id < family.first + family.count) return &family.buttons[id - family.first];
  return nullptr;
}

// The flags are indexed by feature, one ahead of the rows: row 0 reads muteFlags[1] and row 6
// reads muteFlags[7].
void CMFCSamplePropPage::ShowMuteToggles() {
  for (int row = 0; row < 7; ++row) fw::SetChecked(muteToggles[row].hwnd(), filter->state.muteFlags[row + 1] != 0);
}

}  // namespace qv
