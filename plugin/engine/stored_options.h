#pragma once
// The module options as the current user's registry keeps them: DWORD
// values of the "Options" sub-key of the settings key, read in this order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "module_options.h"

namespace qv {

enum StoredOption : int {
  StoredTempoSwitch,       // BITmp
  StoredTempoStep,         // ITmp
  StoredExpressionSwitch,  // BIVol
  StoredExpressionStep,    // IVol
  StoredWheelSwitch,       // BIPch
  StoredWheelStep,         // IPch
  StoredModulationSwitch,  // BIModW
  StoredModulationStep,    // IModW
  StoredPanSwitch,         // BIPan
  StoredPanStep,           // IPan
  StoredExpressionController,  // VolB
  StoredPhraseMarkerMode,      // PhrT
  StoredMarkerController,      // Ctrl
  kStoredOptionCount
};

const char* StoredOptionName(StoredOption option);

// A value as read: none when it is missing, cannot be read or holds more
// than four bytes; shorter data is taken as the low bytes of the number.
using StoredNumber = std::optional<uint32_t>;
StoredNumber StoredNumberFromData(const uint8_t* data, size_t size);

// Every field from its value by the load rules, or from its default.
ModuleOptions OptionsFromStore(const std::array<StoredNumber, kStoredOptionCount>& values);

struct StoredWrite {
  StoredOption option;
  uint32_t number;
};
// What OK writes, in writing order: twelve values; the tempo switch is
// never written, the tempo step goes back as it was loaded.
std::array<StoredWrite, 12> OptionsToStore(const ModuleOptions& options);

}  // namespace qv
