#pragma once
// The scan of the registered MFX filters, run once while the library loads,
// and the classes it offers to the host.
#include <cstdint>

#include "filter_record.h"
#include "host_interfaces.h"

namespace pontavo {

using ModuleCreator = IMidiModule* (*)(const FilterRecord* record, HRESULT* creation);

struct ClassInfoEntry {
  ModuleClassInfo info;
  ModuleCreator create;
  const FilterRecord* record;
};

struct ClassInfoList {
  ClassInfoEntry* entries = nullptr;
  int32_t count = 0;
  bool Append(const ClassInfoEntry& entry);
  ~ClassInfoList();
};

ClassInfoList& OfferedClasses();

// True when at least one filter is offered.
bool scanMfxFilters();
// Frees the records; the library is unloading.
void FreeFilterRecords();

}  // namespace pontavo
