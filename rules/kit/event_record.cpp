#include "event_record.h"

#include <algorithm>

namespace qv {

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
