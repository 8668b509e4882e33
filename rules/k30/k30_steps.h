#pragma once
// The lengths rule 30 measures in, from the resolution and the meter. A
// length of 0 or less (a resolution below 2, 4 or 6, a meter with no beats)
// switches off the analyses that would divide by it or stall on it.
#include <cstdint>

namespace qv {

struct K30Steps {
  int32_t tpq;  // the resolution as a signed 16-bit number
  int32_t eighth;
  int32_t sixteenth;
  int32_t thirtySecond;
  int32_t sixtyFourth;
  int32_t sextuplet;
  int32_t bar;
  uint8_t beats;
  uint8_t beatCode;
};

K30Steps MakeK30Steps(uint16_t ticksPerQuarter, uint16_t meter);

}  // namespace qv
