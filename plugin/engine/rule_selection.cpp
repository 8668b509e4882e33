/*
 * Decides which slots run and how their module files are named.
 */
#include "rule_selection.h"

namespace qv {

bool IsRuleSlotRun(const RuleSlot& slot) {
  if (slot.empty() || slot.skip != 0) return false;
  return slot.ruleNumber != 13 && slot.ruleNumber != 15 && slot.ruleNumber != 18;
}

// The cast makes rule 7 K7.DLL and rule 65534 K-2.DLL.
std::string RuleModuleFileName(uint16_t ruleNumber) { return "K" + std::to_string(int16_t(ruleNumber)) + ".DLL"; }

std::string BuildRulePath(std::string_view moduleDirectory, uint16_t ruleNumber) {
  return std::string(moduleDirectory) + RuleModuleFileName(ruleNumber);
}

}  // namespace qv
