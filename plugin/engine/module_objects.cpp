/*
 * Keeps two separate atomic counts, one for objects and one for server locks; either being nonzero
 * keeps the module in use.
 */
#include "module_objects.h"

#include <atomic>
#include <cstdint>

namespace qv {
namespace {

std::atomic<int32_t> objectCount{0};
std::atomic<int32_t> lockCount{0};

}  // namespace

void AddModuleObject() { ++objectCount; }
void RemoveModuleObject() { --objectCount; }
void AddModuleLock() { ++lockCount; }
void RemoveModuleLock() { --lockCount; }
bool ModuleInUse() { return objectCount != 0 || lockCount != 0; }

}  // namespace qv
