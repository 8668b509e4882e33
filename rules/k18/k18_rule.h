#pragma once
// Rule 18, a tool rather than a rule: inside its call it shows the
// analyser dialog over the part and changes nothing in the list.
#include <cstdint>

#include "analyzer_window.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

int32_t RunK18(const RuleCall& call, RuleSeam& seam, AnalyzerWindow& window);

}  // namespace qv
