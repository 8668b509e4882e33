#pragma once
// Windows test harness for real rule modules: loads a module by its build
// path and holds an event list in movable global memory, unlocked between
// calls as the filter keeps it.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "event_buffer.h"
#include "event_record.h"
#include "qv12_convert.h"
#include "wine_paths.h"

namespace qvtest {

class LoadedRuleModule {
 public:
  explicit LoadedRuleModule(const std::string& unixPath)
      : module_(LoadLibraryA(WindowsPath(unixPath).c_str())),
        convert(module_ ? reinterpret_cast<qv::QV12ConvertFunction>(
                              reinterpret_cast<void*>(GetProcAddress(module_, qv::kQV12ConvertName)))
                        : nullptr) {}
  ~LoadedRuleModule() {
    if (module_) FreeLibrary(module_);
  }
  LoadedRuleModule(const LoadedRuleModule&) = delete;
  LoadedRuleModule& operator=(const LoadedRuleModule&) = delete;

  // For patching the module's imports.
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_;

 public:
  const qv::QV12ConvertFunction convert;
};

class GlobalEventList {
 public:
  // The records, closed by an end record at endTime, in the filter's first
  // block or, for more records than it holds, in a block grown to fit.
  GlobalEventList(const std::vector<qv::EventRecord>& records, uint32_t endTime) {
    uint8_t* base = nullptr;
    capacity = qv::AllocEventBuffer(handle, base);
    if (!base) return;
    std::vector<qv::EventRecord> list = records;
    list.push_back(qv::MakeMeta(endTime, qv::MetaEnd, 0));
    used = int32_t(list.size() * 8);
    if (used > capacity) {
      GlobalUnlock(handle);
      if (!qv::GrowEventBuffer(handle, SIZE_T(used))) return;
      capacity = used;
      base = static_cast<uint8_t*>(GlobalLock(handle));
    }
    std::memcpy(base, list.data(), size_t(used));
    GlobalUnlock(handle);
  }
  ~GlobalEventList() {
    if (!handle) return;
    while (LockCount() > 0) GlobalUnlock(handle);
    qv::FreeEventBuffer(handle);
  }
  GlobalEventList(const GlobalEventList&) = delete;
  GlobalEventList& operator=(const GlobalEventList&) = delete;

  std::vector<qv::EventRecord> Records() const {
    std::vector<qv::EventRecord> list(size_t(used / 8));
    const void* base = GlobalLock(handle);
    std::memcpy(list.data(), base, list.size() * 8);
    GlobalUnlock(handle);
    return list;
  }
  UINT LockCount() const { return GlobalFlags(handle) & GMEM_LOCKCOUNT; }

  HGLOBAL handle = nullptr;
  int32_t capacity = 0;
  int32_t used = 0;
};

}  // namespace qvtest
