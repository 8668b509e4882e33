#pragma once
// An event list as a processing call holds it: a block made by
// AllocEventBuffer with its capacity and used size, unlocked between passes,
// freed at the end of the test.
#include <windows.h>

#include <cstring>
#include <vector>

#include "event_buffer.h"
#include "event_record.h"

namespace qv {

struct TestEventList {
  HGLOBAL handle = nullptr;
  int32_t capacity = 0;
  int32_t used = 0;

  explicit TestEventList(const std::vector<EventRecord>& records) {
    uint8_t* base = nullptr;
    capacity = AllocEventBuffer(handle, base);
    if (!capacity) return;
    std::memcpy(base, records.data(), records.size() * sizeof(EventRecord));
    used = int32_t(records.size() * sizeof(EventRecord));
    GlobalUnlock(handle);
  }
  ~TestEventList() { FreeEventBuffer(handle); }
  TestEventList(const TestEventList&) = delete;
  TestEventList& operator=(const TestEventList&) = delete;

  std::vector<EventRecord> Records() const {
    std::vector<EventRecord> records(size_t(used) / sizeof(EventRecord));
    const void* base = GlobalLock(handle);
    if (base) std::memcpy(records.data(), base, records.size() * sizeof(EventRecord));
    GlobalUnlock(handle);
    return records;
  }
};

inline bool SameRecords(const std::vector<EventRecord>& a, const std::vector<EventRecord>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(EventRecord)) == 0;
}

}  // namespace qv
