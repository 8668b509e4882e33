#pragma once
// The body of every rule module's QV12Convert: it builds the Windows seam
// over the filter's list and runs the rule's pure code so that neither a
// C++ exception nor a processor fault leaves the call. After one, the list
// is unlocked (unless the rule had already freed it as full), every work
// buffer is freed and the result is 0.
#include <windows.h>

#include <cstdint>

#include "feature_amounts.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

using RuleFunction = int32_t (*)(const RuleCall& call, RuleSeam& seam);

int32_t GuardedRuleCall(RuleFunction rule, HWND parentWindow, const void* params, HGLOBAL* events,
                        int32_t* capacity, int32_t* used, const FeatureAmounts* masterAmounts,
                        const FeatureAmounts* slotAmounts, uint16_t meter, uint16_t ticksPerQuarter,
                        uint8_t expressionController);

}  // namespace qv
