/*
 * Runs the modules of the selected slots one after another on a single event list, so each module
 * works on what the one before it left. Every slot is loaded, called, unloaded and its list
 * checked before the next begins, and the first failure ends the run with the later slots
 * uncalled.
 */
#include "rule_runner.h"

#include "event_list_check.h"
#include "module_paths.h"
#include "qv12_convert.h"
#include "rule_selection.h"

namespace qv {

namespace {

// Looked at locked and unlocked again, as the module left it.
bool EventListIntact(HGLOBAL events, int32_t capacity, int32_t used) {
  if (!events) return false;
  const SIZE_T blockSize = GlobalSize(events);
  const auto* base = static_cast<const uint8_t*>(GlobalLock(events));
  if (!base) return false;
  const bool intact = IsIntactEventList(base, blockSize, capacity, used);
  GlobalUnlock(events);
  return intact;
}

}  // namespace

ErrorCode RunRuleModules(const RuleSlotTable& slots, HGLOBAL* events, int32_t* capacity, int32_t* used,
                         const FeatureAmounts& masterAmounts, uint16_t meter, uint16_t reserved,
                         uint16_t ticksPerQuarter, uint8_t expressionController,
                         const std::function<HWND()>& parentWindow) {
  for (const RuleSlot& slot : slots) {
    if (!IsRuleSlotRun(slot)) continue;
    char path[kModulePathSize];
    // A path that cannot be built ends the run just like a module that does not load.
    const HMODULE module = BuildRulePath(slot.ruleNumber, path) ? LoadLibraryA(path) : nullptr;
    if (!module) return ErrorCantLoadRuleFile;
    const auto convert =
        reinterpret_cast<QV12ConvertFunction>(reinterpret_cast<void*>(GetProcAddress(module, kQV12ConvertName)));
    if (!convert) {
      FreeLibrary(module);
      return ErrorBadRuleFileFormat;
    }
    const HWND parent = parentWindow();
    // Zero means failure, so a slot without parameters, whose module is not called, ends the run
    // below.
    int32_t result = 0;
    if (slot.params)
      result = convert(parent, slot.params->data(), events, capacity, used, &masterAmounts, &slot.amounts,
                       meter, reserved, ticksPerQuarter, expressionController);
    FreeLibrary(module);
    // The handle and both counts are read again through their pointers, since the call may have
    // changed them.
    if (result == 0 || !EventListIntact(*events, *capacity, *used)) return ErrorNoMemory;
  }
  return ErrorNone;
}

}  // namespace qv
