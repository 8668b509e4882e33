// K3.DLL's one export: the contract's signature around the guarded call
// of the rule's pure code.
#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "guarded_rule_call.h"
#include "k3_rule.h"
#include "qv12_convert.h"

// Passes the call on to GuardedRuleCall with RunK3 as the rule. The reserved word is part of the
// signature but is not forwarded. C linkage keeps C++ name mangling off the export.
extern "C" int32_t WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int32_t* capacity,
                                      int32_t* used, const qv::FeatureAmounts* masterAmounts,
                                      const qv::FeatureAmounts* slotAmounts, uint16_t meter, uint16_t reserved,
                                      uint16_t ticksPerQuarter, uint8_t expressionController) {
  return qv::GuardedRuleCall(qv::RunK3, parentWindow, params, events, capacity, used, masterAmounts, slotAmounts,
                             meter, ticksPerQuarter, expressionController);
}

// A changed parameter or result type stops the build here instead of misreading arguments at run
// time.
static_assert(std::is_same_v<decltype(&QV12Convert), qv::QV12ConvertFunction>, "QV12Convert keeps the contract");
