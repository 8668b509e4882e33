#pragma once
// Which rule slots a processing call runs, and the module file of each.
#include <cstdint>
#include <string>
#include <string_view>

#include "rule_slot.h"

namespace qv {

// Not empty, not switched off, and not one of the rules 13, 15 and 18,
// which are never run. A slot without parameters is still run: its call
// is what fails.
bool IsRuleSlotRun(const RuleSlot& slot);

// "K" + the rule number as a signed 16-bit decimal + ".DLL": 32768 to 65534
// give a minus sign and name no existing module.
std::string RuleModuleFileName(uint16_t ruleNumber);

// moduleDirectory (ending with a backslash) + RuleModuleFileName.
std::string BuildRulePath(std::string_view moduleDirectory, uint16_t ruleNumber);

}  // namespace qv
