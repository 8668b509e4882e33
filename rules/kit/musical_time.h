#pragma once
// Lengths the rules derive from the meter, the tempo resolution and the
// sixteenth-of-a-quarter units of their parameter blocks.
#include <cstdint>

namespace qv {

// ((ticksPerQuarter * 4) >> (high byte & 31)) * low byte, as a signed 16-bit
// number; 0 for a meter with no beats.
int16_t TicksPerBar(uint16_t meter, uint16_t ticksPerQuarter);

// The step of tempo, pan and modulation curve records: the signed 16-bit
// resolution shifted right by 3. 0 or less means such curves cannot step.
int CurveRecordStep(uint16_t ticksPerQuarter);

// A position bound: trunc(w * ticksPerQuarter / 16).
int32_t PositionToTicks(int16_t sixteenths, uint16_t ticksPerQuarter);

// A gap or grid bound: (w * ticksPerQuarter) >> 4, rounding down.
int32_t GapToTicks(int16_t sixteenths, uint16_t ticksPerQuarter);

}  // namespace qv
