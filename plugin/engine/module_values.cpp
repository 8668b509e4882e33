/*
 * Gives the process-wide error code, folder and options their one definition.
 */
#include "module_values.h"

namespace qv {

std::atomic<int32_t> LastErrorCode{0};
char ModuleDirectory[kModulePathSize] = {};
ModuleOptions TheModuleOptions;

}  // namespace qv
