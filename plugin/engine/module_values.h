#pragma once
// The values that exist once per loaded module, shared by every filter and
// page of the process.
#include <atomic>
#include <cstdint>

#include "module_options.h"

namespace qv {

inline constexpr int kModulePathSize = 260;

// The current ErrorCode, 0 = none; set by whichever thread fails.
extern std::atomic<int32_t> LastErrorCode;

// Drive and directory of the plug-in file with a trailing backslash; empty
// until the module has started. Every file the plug-in opens is named from it.
extern char ModuleDirectory[kModulePathSize];

// The event pipeline's options: built-in values until the factory's first
// filter loads the stored ones; every page open loads them again.
extern ModuleOptions TheModuleOptions;

}  // namespace qv
