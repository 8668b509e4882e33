#include "event_record.h"

#include <algorithm>

namespace qv {

EventRecord MakeNote(uint32_t time, uint8_t key, uint8_t velocity, uint16_t duration, uint8_t channel) {
  EventRecord r{};
  r.setTime(time);
  r.status = key;
  r.data1 = velocity;
  r.setDuration(duration);
  r.byte7 = channel & 0x0F;
  return r;
}

EventRecord MakeController(uint32_t time, uint8_t channel, uint8_t number, uint8_t value) {
  EventRecord r{};
  r.setTime(time);
  r.status = uint8_t(kControllerStatus | (channel & 0x0F));
  r.data1 = number;
  r.data2 = value;
  return r;
}

EventRecord MakeMeta(uint32_t time, MetaKind kind, uint8_t value) {
  EventRecord r{};
  r.setTime(time);
  r.status = kMetaStatus;
  r.data1 = kind;
  r.data2 = value;
  return r;
}

EventRecord MakeWheel(uint32_t time, uint8_t channel, int wheelValue) {
  EventRecord r{};
  r.setTime(time);
  r.status = uint8_t(kWheelStatus | (channel & 0x0F));
  WriteWheelValue(r, wheelValue);
  return r;
}

int ReadWheelValue(const EventRecord& record) {
  const int bend = (record.data2 << 7 | record.data1) - 0x2000;
  // Arithmetic shift, rounding toward minus infinity, written so that it does
  // not depend on the compiler's choice for negative right shifts.
  const int value = bend >= 0 ? bend / 32 : -((-bend + 31) / 32);
  // Bytes beyond seven bits, which a module may have left, would give a bend
  // the host cannot take.
  return std::min(value, kWheelMax);
}

void WriteWheelValue(EventRecord& record, int wheelValue) {
  const int v = std::clamp(wheelValue, kWheelMin, kWheelMax);
  const int bend = v * 32 + 0x2000;
  record.data1 = uint8_t(bend & 0x7F);
  record.data2 = uint8_t(bend >> 7);
}

int WheelValueFromHostBend(int16_t bend) { return std::clamp(bend / 32, kWheelMin, kWheelMax); }

int16_t HostBendFromWheelValue(int wheelValue) { return int16_t(wheelValue * 32); }

}  // namespace qv
