#include "guarded_rule_call.h"

#include "processor_fault_catch.h"
#include "windows_rule_seam.h"

namespace qv {

int32_t GuardedRuleCall(RuleFunction rule, HWND parentWindow, const void* params, HGLOBAL* events,
                        int32_t* capacity, int32_t* used, const FeatureAmounts* masterAmounts,
                        const FeatureAmounts* slotAmounts, uint16_t meter, uint16_t ticksPerQuarter,
                        uint8_t expressionController) {
  const RuleCall call{parentWindow,  params, capacity, used, masterAmounts, slotAmounts, meter, ticksPerQuarter,
                      expressionController};
  WindowsRuleSeam seam(events);
  int32_t result = 0;
  bool threw = false;
  auto body = [&] {
    try {
      result = rule(call, seam);
    } catch (...) {
      threw = true;
    }
  };
  if (!RunCatchingFaults(body) || threw) {
    seam.ReleaseAfterAbort();
    return 0;
  }
  return result;
}

}  // namespace qv
