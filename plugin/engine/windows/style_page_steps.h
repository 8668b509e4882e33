#pragma once
// What the style reader does on a property page whose window is open. The
// page implements it; the reader decides when each step runs and what the
// filter's fields become, the page only shows them.
#include <windows.h>

#include <cstdint>
#include <string>

#include "feature_amounts.h"
#include "style_file.h"

namespace qv {

class StylePageSteps {
 public:
  // The user's start values and keep switches from the filter's
  // styleInitialValues; without keepValues also the amounts and the mute
  // switches of the seven rows, with the mute toggles shown.
  virtual void ResetFromStyleDefaults(bool keepValues) = 0;
  // The five initial rows from the filter's start values and keep switches.
  virtual void RefreshInitialRows() = 0;
  // The style requirement and special action fields (1105 to 1118).
  virtual void ShowHeaderTexts(const StyleHeader& header) = 0;
  // Selects row in the axis list of axis 0..3 (regulator 0 X, 0 Y, 1 X, 1 Y).
  virtual void SelectAxisRow(int axis, uint32_t row) = 0;
  // The label of the seventh regulation row (1039).
  virtual void ShowVariableLabel(const std::string& label) = 0;
  // The style's description (1002).
  virtual void ShowDescription(const std::string& text) = 0;
  // The regulation row of feature 1..7: its mute toggle, depth and random
  // buttons enabled with the filter's values and the faces of the mute
  // switch when the style uses the feature, disabled when it does not.
  virtual void ShowRegulationRow(FeatureId feature, bool used) = 0;
  // The slider of the variable feature from the filter.
  virtual void RefreshVariableSlider() = 0;
  // Both regulators bound anew to the filter's regulatorAxes; regulator 0's
  // knob placed.
  virtual void BindRegulators() = 0;
  // Both knobs placed again and repainted.
  virtual void PlaceRegulatorKnobs() = 0;
  // Control 1 of the page, or of the frame around it when the page has none.
  virtual void EnableFrameOk(bool enable) = 0;
  // The page's dirty flag set and its site told.
  virtual void MarkPageDirty() = 0;
  // The owner of the reader's messages: the page's top-level window.
  virtual HWND MessageOwner() const = 0;

 protected:
  ~StylePageSteps() = default;
};

}  // namespace qv
