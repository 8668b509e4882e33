#pragma once
// The style tree the page's tests open: STYLES in a plug-in copy's folder.
// The category list sorts "[Old]" before "Empty" and "Latin"; Latin lists
// Bossa, Loud, Rumba and Samba.
//   Latin\Bossa   keeps 0,0,1,0,1,0, start values 90, 80, 70, 40; Wheel unused;
//                 "Warm.%1254$Swing"; rule 0
//   Latin\Loud    keeps 0,1,1,1,1,1, start velocity 200; Variable unused; rule 0
//   Latin\Rumba   keeps 0,1,0,1,0,0, start values 100, 64, 90, 30; every
//                 feature used; "Hot."; rule 26
//   Latin\Samba   Rumba's content with its checksum off by one
//   Empty\        no style file
//   [Old]\x       a readable style in a folder that cannot be picked
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "filter_state.h"
#include "style_file_writer.h"
#include "style_folder.h"

namespace qv {

inline InitialValues StartValues(std::vector<uint32_t> keeps, int16_t tempo, int16_t velocity, int16_t expression,
                                 int16_t pan) {
  InitialValues v = {};
  v.keepTempo = keeps[0];
  v.keepVelocity = keeps[1];
  v.keepExpression = keeps[2];
  v.keepWheel = keeps[3];
  v.keepModulation = keeps[4];
  v.keepPan = keeps[5];
  v.tempo = tempo;
  v.velocity = velocity;
  v.expression = expression;
  v.pan = pan;
  return v;
}

// A style of one rule that uses every feature but those named unused.
inline qvtest::StyleFileContent PageStyle(const InitialValues& start, const std::string& description,
                                          uint16_t ruleNumber, std::vector<FeatureId> unused = {}) {
  qvtest::StyleFileContent content;
  content.usage.fill(1);
  for (FeatureId feature : unused) content.usage[size_t(feature)] = 0;
  content.initialValues = start;
  content.description = description;
  content.tempo = {90, 140};
  content.durations = {30, 120};
  content.velocity = {60, 110};
  content.expression = {80, 80};
  content.scoreType = "Melody";
  content.phraseMark = "Auto";
  content.notesRange = {36, 96};
  content.timeBase = 480;
  content.meter = "4/4";
  content.notesGen = "No";
  content.soloTransf = "Yes";
  content.notesDel = "No";
  content.notesDec = "Yes";
  content.testExample = "latin1";
  qvtest::StyleRuleRecord rule;
  rule.name = "Rule " + std::to_string(ruleNumber);
  rule.ruleNumber = ruleNumber;
  rule.params = {0};
  for (FeaturePair& pair : rule.amounts.pairs) pair = {100, 0};
  content.rules = {rule};
  return content;
}

inline qvtest::StyleFileContent RumbaStyle() {
  return PageStyle(StartValues({0, 1, 0, 1, 0, 0}, 100, 64, 90, 30), "Hot.", 26);
}

inline void PutPageStyles(const std::string& moduleFolder) {
  using qvtest::BuildStyleFile;
  using qvtest::PutStyleFile;
  PutStyleFile(moduleFolder, "Latin", "Bossa",
               BuildStyleFile(
                   PageStyle(StartValues({0, 0, 1, 0, 1, 0}, 90, 80, 70, 40), "Warm.%1254$Swing", 0, {FeatureWheel})));
  PutStyleFile(
      moduleFolder, "Latin", "Loud",
      BuildStyleFile(PageStyle(StartValues({0, 1, 1, 1, 1, 1}, 120, 200, 100, 64), "Loud.", 0, {FeatureVariable})));
  PutStyleFile(moduleFolder, "Latin", "Rumba", BuildStyleFile(RumbaStyle()));
  PutStyleFile(moduleFolder, "Latin", "Samba", qvtest::WithChecksumOffByOne(BuildStyleFile(RumbaStyle())));
  CreateDirectoryA((moduleFolder + "STYLES\\Empty").c_str(), nullptr);
  PutStyleFile(moduleFolder, "[Old]", "x", BuildStyleFile(RumbaStyle()));
}

// What a saved state sets on the page besides the style: by default every
// row unmuted at (100, 20), only tempo kept, axes 1, 2, 5, 4.
struct PageSettings {
  FeatureAmounts amounts = {
      {{100, 20}, {100, 20}, {100, 20}, {100, 20}, {100, 20}, {100, 20}, {100, 20}, {100, 20}, {100, 20}}};
  uint32_t muteFlags[kFeatureCount] = {};
  InitialValues start = StartValues({1, 0, 0, 0, 0, 0}, 120, 80, 90, 40);
  uint32_t regulatorAxes[4] = {1, 2, 5, 4};
};

// A saved state naming the style, with the settings; the rest of bytes kept.
inline std::vector<uint8_t> PageState(std::vector<uint8_t> bytes, const std::string& category, const std::string& style,
                                      const PageSettings& settings) {
  FilterState state;
  std::memcpy(&state, bytes.data(), sizeof state);
  std::memset(state.styleCategory, 0, sizeof state.styleCategory);
  std::memset(state.styleName, 0, sizeof state.styleName);
  std::memcpy(state.styleCategory, category.data(), category.size());
  std::memcpy(state.styleName, style.data(), style.size());
  state.amounts = settings.amounts;
  std::memcpy(state.muteFlags, settings.muteFlags, sizeof state.muteFlags);
  state.initialValues = settings.start;
  std::memcpy(state.regulatorAxes, settings.regulatorAxes, sizeof state.regulatorAxes);
  std::memcpy(bytes.data(), &state, sizeof state);
  return bytes;
}

}  // namespace qv
