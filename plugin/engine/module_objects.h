#pragma once
// Live filters and pages and the server locks: the module must stay loaded
// while any of them is held. Factories are not counted.
namespace qv {

void AddModuleObject();
void RemoveModuleObject();
void AddModuleLock();
void RemoveModuleLock();

// True while an object is alive or a lock is held.
bool ModuleInUse();

}  // namespace qv
