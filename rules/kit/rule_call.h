#pragma once
// The arguments of one QV12Convert call as the pure rule code reads them.
#include <cstdint>

#include "feature_amounts.h"

namespace qv {

struct RuleCall {
  const void* parentWindow;  // owner of a rule's dialog; opaque here
  const void* params;        // the slot's parameter block; each rule knows its size
  int32_t* capacity;         // bytes
  int32_t* used;             // bytes, end record included
  const FeatureAmounts* masterAmounts;
  const FeatureAmounts* slotAmounts;
  uint16_t meter;  // low byte beats per bar, high byte log2 of the beat's note value
  uint16_t ticksPerQuarter;
  uint8_t expressionController;
};

}  // namespace qv
