/*
 * Defines the module's shared values, all initialized from constants before any dynamic
 * initialization.
 */
#include "module_values.h"

namespace qv {

std::atomic<ErrorCode> LastErrorCode{ErrorNone};
char ModuleDirectory[kModulePathSize] = {};
ModuleOptions TheModuleOptions;

}  // namespace qv
