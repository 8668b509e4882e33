// A rule module that appends as the rules do: behind the end record, failing
// on a full list, then one sort of the whole list and a raised end record.
// It appends controller 7 = 90 at time 0 and a note (key 60, velocity 100,
// channel 0) at the end record's time, one quarter note long.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "event_order.h"
#include "event_record.h"

namespace {

// False when the list is full: the block, still locked, is then freed and
// the handle cleared.
bool Append(const qv::EventRecord& record, uint8_t* base, HGLOBAL* events, int32_t* capacity, int32_t* used) {
  if (*used >= *capacity) {
    GlobalFree(*events);
    *events = nullptr;
    return false;
  }
  std::memcpy(base + *used, &record, sizeof record);
  *used += sizeof record;
  return true;
}

void RaiseEndRecord(qv::EventRecord* list, int32_t count) {
  uint32_t latest = 0;
  for (int32_t i = 0; i < count - 1; ++i) {
    const uint32_t time = list[i].time();
    latest = std::max(latest, list[i].isNote() ? time + list[i].duration() : time);
  }
  qv::EventRecord& end = list[count - 1];
  if (end.time() < latest) end.setTime(latest);
}

}  // namespace

extern "C" int32_t WINAPI QV12Convert(HWND parentWindow, const void* params, HGLOBAL* events, int32_t* capacity,
                                      int32_t* used, const void* masterAmounts, const void* slotAmounts,
                                      uint16_t meter, uint16_t reserved, uint16_t ticksPerQuarter,
                                      uint8_t expressionController) {
  auto* base = static_cast<uint8_t*>(GlobalLock(*events));
  if (!base) return 0;
  qv::EventRecord end;
  std::memcpy(&end, base + *used - sizeof end, sizeof end);
  const qv::EventRecord appended[] = {
      qv::MakeController(0, 0, 7, 90),
      qv::MakeNote(end.time(), 60, 100, ticksPerQuarter, 0),
  };
  for (const qv::EventRecord& record : appended)
    if (!Append(record, base, events, capacity, used)) return 0;
  auto* list = reinterpret_cast<qv::EventRecord*>(base);
  qv::SortEvents(list, size_t(*used / 8));
  RaiseEndRecord(list, *used / 8);
  GlobalUnlock(*events);
  return 1;
}
