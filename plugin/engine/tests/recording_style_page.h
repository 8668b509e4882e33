/*
 * Stands in for the style page and turns the calls it receives into a list of strings. Void steps
 * append their name and, where they take plain arguments, those too, so a test can compare the
 * whole order at once. The header and the filter's bypass value are kept in fields of their own.
 */
#pragma once
// A page that records the style reader's steps in order, with what the
// filter held when they ran.
#include <string>
#include <vector>

#include "midi_filter.h"
#include "style_page_steps.h"

namespace qv {

class RecordingStylePage : public StylePageSteps {
 public:
  // The page keeps a reference, so the filter must outlive it.
  explicit RecordingStylePage(const CMFCMidiFilter& filter) : filter_(filter) {}

  void ResetFromStyleDefaults(bool keepValues) override {
    // Read at the moment of the reset, so a later change of bypass does not alter it.
    bypassWhenReset = filter_.bypass;
    // to_string turns the bool into a number: true is recorded as ResetFromStyleDefaults(1).
    Record("ResetFromStyleDefaults(" + std::to_string(keepValues) + ")");
  }
  void RefreshInitialRows() override { Record("RefreshInitialRows"); }
  void ShowHeaderTexts(const StyleHeader& shown) override {
    header = shown;
    Record("ShowHeaderTexts");
  }
  void SelectAxisRow(int axis, uint32_t row) override {
    Record("SelectAxisRow(" + std::to_string(axis) + "," + std::to_string(row) + ")");
  }
  void ShowVariableLabel(const std::string& label) override { Record("ShowVariableLabel(" + label + ")"); }
  void ShowDescription(const std::string& text) override { Record("ShowDescription(" + text + ")"); }
  void ShowRegulationRow(FeatureId feature, bool used) override {
    Record("ShowRegulationRow(" + std::to_string(int(feature)) + "," + std::to_string(used) + ")");
  }
  void RefreshVariableSlider() override { Record("RefreshVariableSlider"); }
  void BindRegulators() override { Record("BindRegulators"); }
  void PlaceRegulatorKnobs() override { Record("PlaceRegulatorKnobs"); }
  void EnableFrameOk(bool enable) override { Record("EnableFrameOk(" + std::to_string(enable) + ")"); }
  void MarkPageDirty() override { Record("MarkPageDirty"); }
  HWND MessageOwner() const override { return nullptr; }

  std::vector<std::string> steps;
  StyleHeader header;
  // Stays 99 if no reset ran.
  uint32_t bypassWhenReset = 99;

 private:
  void Record(const std::string& step) { steps.push_back(step); }

  const CMFCMidiFilter& filter_;
};

}  // namespace qv
