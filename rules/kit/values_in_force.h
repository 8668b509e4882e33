#pragma once
// The values of the continuous data at the point a forward scan has
// reached. Records of every channel count.
#include <cstdint>

#include "event_record.h"

namespace qv {

struct ValuesInForce {
  // What holds where the list sets none.
  int32_t tempo = 120;
  int32_t expression = 100;
  int32_t modulation = 0;
  int32_t pan = 64;
  int32_t wheel = 0;

  // Takes a record's value when it is of one of the five kinds.
  void Pass(const EventRecord& record, uint8_t expressionController);
};

}  // namespace qv
