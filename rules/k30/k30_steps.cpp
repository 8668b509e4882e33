/*
 * Derives the step lengths by truncating: 480 ticks give 240, 120, 60, 30 and a sextuplet of 80.
 */
#include "k30_steps.h"

#include "musical_time.h"

namespace qv {

K30Steps MakeK30Steps(uint16_t ticksPerQuarter, uint16_t meter) {
  const int32_t tpq = int16_t(ticksPerQuarter);
  return K30Steps{tpq, tpq >> 1, tpq >> 2, tpq >> 3, tpq >> 4, tpq / 6, TicksPerBar(meter, ticksPerQuarter),
                  uint8_t(meter & 0xFF), uint8_t(meter >> 8)};
}

}  // namespace qv
