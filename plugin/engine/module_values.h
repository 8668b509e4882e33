#pragma once
// The values that exist once per loaded module, shared by every filter and
// page of the process.
#include <atomic>
#include <cstdint>

#include "error_code.h"
#include "module_options.h"

namespace qv {

inline constexpr int kModulePathSize = 260;

// The current ErrorCode, ErrorNone while there is none; set by whichever
// thread fails.
extern std::atomic<ErrorCode> LastErrorCode;
static_assert(sizeof(std::atomic<ErrorCode>) == sizeof(int32_t) && std::atomic<ErrorCode>::is_always_lock_free,
              "LastErrorCode is one 32-bit word");

// Drive and directory of the plug-in file with a trailing backslash; empty
// until the module has started. Every file the plug-in opens is named from it.
extern char ModuleDirectory[kModulePathSize];

// The event pipeline's options: built-in values until the factory's first
// filter loads the stored ones; every page open loads them again.
extern ModuleOptions TheModuleOptions;

}  // namespace qv
