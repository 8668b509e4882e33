#pragma once
// The host event types that become records of the event list. Every other
// type goes to the output unchanged as soon as it is read.
#include <cstdint>

#include "mfx_event.h"

namespace qv {

inline bool IsListInputType(int32_t type) {
  return type == mfx::MfxNote || type == mfx::MfxController || type == mfx::MfxWheel;
}

}  // namespace qv
