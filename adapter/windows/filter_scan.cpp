#include "filter_scan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "exception_frame_guard.h"
#include "host_identifiers.h"
#include "instrument_name_text.h"
#include "mfx_filter_module.h"
#include "registry_key.h"

namespace pontavo {
namespace {

const char kFiltersKey[] = "Software\\Cakewalk Music Software\\MIDI Filters";
const char kVerifiedKey[] = "Software\\Kelmora\\Pontavo\\Verified";
constexpr int32_t kSubKeyRoom = 40;
constexpr int32_t kNameRoom = 64;

FilterRecord* g_records = nullptr;

bool IsExcluded(const ClassId& id) {
  for (const ClassId& excluded : kExcludedClassIds)
    if (id == excluded) return true;
  return false;
}

// The description, of any length, cut to 63 characters and terminated.
void ReadDescription(const char* subKey, char* name) {
  char path[96];
  std::snprintf(path, sizeof path, "Software\\Classes\\CLSID\\%s", subKey);
  name[0] = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
  DWORD type = 0, length = 0;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &length) == ERROR_SUCCESS && type == REG_SZ &&
      length > 0) {
    char* text = static_cast<char*>(std::calloc(length + 1, 1));
    if (text && RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &length) ==
                    ERROR_SUCCESS)
      CopyTruncated(text, name, kNameRoom);
    std::free(text);
  }
  RegCloseKey(key);
}

enum class Verdict { Fails, Passes, Untested };

// Creates the filter's module and releases it at once, all under one guard:
// a fault in the creation leaves the verdict failed, one in the release
// passed. A thread without COM cannot tell whether the filter works.
Verdict CreationTest(const FilterRecord* record) {
  Verdict verdict = Verdict::Fails;
  RunInExceptionFrame([&] {
    HRESULT creation = E_FAIL;
    IMidiModule* module = createMfxFilterModule(record, &creation);
    if (!module) {
      if (creation == CO_E_NOTINITIALIZED) verdict = Verdict::Untested;
      return;
    }
    verdict = Verdict::Passes;
    module->Release();
  });
  return verdict;
}

}  // namespace

bool ClassInfoList::Append(const ClassInfoEntry& entry) {
  auto* grown = static_cast<ClassInfoEntry*>(std::realloc(entries, sizeof(ClassInfoEntry) * size_t(count + 1)));
  if (!grown) return false;
  entries = grown;
  entries[count++] = entry;
  return true;
}

ClassInfoList::~ClassInfoList() { std::free(entries); }

ClassInfoList& OfferedClasses() {
  static ClassInfoList list;
  return list;
}

bool scanMfxFilters() {
  const RegistryKey machine(HKEY_LOCAL_MACHINE);
  const int32_t count = machine.CountSubKeys(kFiltersKey);
  if (count <= 0) return false;
  g_records = new (std::nothrow) FilterRecord[size_t(count)];
  if (!g_records) return false;
  bool offered = false;
  for (int32_t i = 0; i < count; ++i) {
    char subKey[kSubKeyRoom];
    if (!machine.EnumSubKey(kFiltersKey, i, subKey, kSubKeyRoom)) continue;
    ClassId id;
    if (!id.Parse(subKey)) continue;
    ClassInfoEntry entry;
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.info.classId, id.bytes(), 16);
    entry.info.cardinality = 0x7FFFFFFF;
    std::strcpy(entry.info.category, "Midi Module Class");
    ReadDescription(subKey, entry.info.name);
    g_records[i].classId = id;
    if (IsExcluded(id)) continue;
    int32_t verdict = 0;
    if (!machine.ReadInt(kVerifiedKey, subKey, &verdict)) {
      const Verdict tested = CreationTest(&g_records[i]);
      if (tested == Verdict::Untested) continue;  // tested again at the next load
      verdict = tested == Verdict::Passes ? 1 : 0;
      machine.WriteInt(kVerifiedKey, subKey, verdict);
    }
    if (verdict == 0) continue;
    entry.create = createMfxFilterModule;
    entry.record = &g_records[i];
    OfferedClasses().Append(entry);  // a filter left out for lack of memory still counts
    offered = true;
  }
  return offered;
}

void FreeFilterRecords() {
  delete[] g_records;
  g_records = nullptr;
}

}  // namespace pontavo
