#pragma once
// One of a filter's 64 rule slots, filled from a style file.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "feature_amounts.h"

namespace qv {

inline constexpr uint16_t kEmptyRuleNumber = 0xFFFF;
inline constexpr int kRuleSlotCount = 64;

struct RuleSlot {
  char name[64] = {};  // NUL-terminated display name
  uint16_t ruleNumber = kEmptyRuleNumber;
  int16_t paramsSize = 0;  // as the style file gives it
  // The rule's parameter block. Shared, so that a processing call can keep
  // the blocks it runs with alive while the page reads another style.
  std::shared_ptr<const std::vector<uint8_t>> params;
  uint16_t skip = 0;  // not 0 = switched off
  FeatureAmounts amounts = {};

  bool empty() const { return ruleNumber == kEmptyRuleNumber; }
  void Empty() { *this = RuleSlot(); }
};

using RuleSlotTable = std::array<RuleSlot, kRuleSlotCount>;

}  // namespace qv
