#pragma once
// The rule run of one processing call: the module K<n>.DLL of each slot that
// is run, in slot order, loaded from the module folder, called once on the
// event list and unloaded again.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "error_code.h"
#include "feature_amounts.h"
#include "rule_slot.h"

namespace qv {

// slots: the processing call's snapshot. events, capacity, used: the call's
// list, handed to each module by address; a module may replace or free the
// block. masterAmounts: the call's master amounts. parentWindow: asked
// anew for every slot, so that a page opened or closed meanwhile owns the
// later modules' dialogs.
// Returns ErrorNone when every slot ran, else the code that ended the run:
// ErrorCantLoadRuleFile (the module cannot be loaded), ErrorBadRuleFileFormat
// (it has no entry point) or ErrorNoMemory (the slot has no parameters, the
// module failed, or the list it gave back is gone or broken). Nothing is
// shown and LastErrorCode is left to the caller.
ErrorCode RunRuleModules(const RuleSlotTable& slots, HGLOBAL* events, int32_t* capacity, int32_t* used,
                         const FeatureAmounts& masterAmounts, uint16_t meter, uint16_t reserved,
                         uint16_t ticksPerQuarter, uint8_t expressionController,
                         const std::function<HWND()>& parentWindow);

}  // namespace qv
