#pragma once
// A filter of the real plug-in whose folder holds the rule modules and the
// style files a test puts there. The test host connects it; a Load of a
// state naming a style reads that style into the slots and clears the
// bypass, so that every processing call runs the style's rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "filter_state.h"
#include "processing_filter.h"
#include "style_file_writer.h"
#include "style_folder.h"

namespace qv {

inline constexpr char kTestCategory[] = "Tests";

// A saved state naming the style of kTestCategory with these amounts and
// mute switches; the start values and keep switches of a fresh filter.
inline std::vector<uint8_t> StateNaming(const std::string& style, const FeatureAmounts& amounts,
                                        const std::array<uint32_t, kFeatureCount>& muteFlags = {}) {
  std::vector<uint8_t> bytes = FreshStateBytes();
  FilterState state;
  std::memcpy(&state, bytes.data(), sizeof state);
  std::memset(state.styleCategory, 0, sizeof state.styleCategory);
  std::memset(state.styleName, 0, sizeof state.styleName);
  std::memcpy(state.styleCategory, kTestCategory, sizeof kTestCategory - 1);
  std::memcpy(state.styleName, style.data(), style.size());
  state.amounts = amounts;
  std::copy(muteFlags.begin(), muteFlags.end(), state.muteFlags);
  std::memcpy(bytes.data(), &state, sizeof state);
  return bytes;
}

// The same pair for every feature, the reserved one included.
inline FeatureAmounts EveryPair(int16_t amount, int16_t random) {
  FeatureAmounts amounts;
  for (FeaturePair& pair : amounts.pairs) pair = {amount, random};
  return amounts;
}

// A style that uses every feature and holds these rules.
inline qvtest::StyleFileContent StyleOf(std::vector<qvtest::StyleRuleRecord> rules) {
  qvtest::StyleFileContent content;
  content.usage.fill(1);
  content.rules = std::move(rules);
  return content;
}

inline qvtest::StyleRuleRecord Rule(uint16_t ruleNumber, std::vector<uint8_t> params = {0},
                                    const FeatureAmounts& amounts = EveryPair(100, 0), uint8_t skip = 0) {
  qvtest::StyleRuleRecord rule;
  rule.name = "Rule " + std::to_string(ruleNumber);
  rule.ruleNumber = ruleNumber;
  rule.params = std::move(params);
  rule.skip = skip;
  rule.amounts = amounts;
  return rule;
}

// A parameter block as the style file carries it: the struct's bytes.
template <typename Params>
std::vector<uint8_t> BlockOf(const Params& params) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&params);
  return std::vector<uint8_t>(bytes, bytes + sizeof params);
}

class RuleFilter : public ConnectedFilter {
 protected:
  RuleFilter() : ConnectedFilter("") {}

  // The built module (a Unix path) beside the plug-in as K<n>.DLL.
  void Install(const char* builtModule, uint16_t ruleNumber) {
    plugin.folder.CopyIn(builtModule, "K" + std::to_string(ruleNumber) + ".DLL");
  }
  void PutStyle(const std::string& name, const qvtest::StyleFileContent& content) {
    qvtest::PutStyleFile(plugin.folder.path(), kTestCategory, name, qvtest::BuildStyleFile(content));
  }
  // Start (from ConnectedFilter) once the modules are in place.
};

}  // namespace qv
