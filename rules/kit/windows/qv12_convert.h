#pragma once
// The one entry point of every rule module, exported by its plain name and
// called by the filter once per active rule slot.
#include <windows.h>

#include <cstdint>

#include "feature_amounts.h"

namespace qv {

// Non-zero: done (also when there was nothing to do); 0: failure.
using QV12ConvertFunction = int32_t(WINAPI*)(HWND parentWindow, const void* params, HGLOBAL* events,
                                             int32_t* capacity, int32_t* used, const FeatureAmounts* masterAmounts,
                                             const FeatureAmounts* slotAmounts, uint16_t meter, uint16_t reserved,
                                             uint16_t ticksPerQuarter, uint8_t expressionController);

inline constexpr char kQV12ConvertName[] = "QV12Convert";

}  // namespace qv
