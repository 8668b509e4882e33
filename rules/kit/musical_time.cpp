#include "musical_time.h"

// Right shifts of negative values are arithmetic with GCC, as these lengths
// have always been computed.
namespace qv {

namespace {

// The resolution as the parameter arithmetic has always read it.
int32_t SignedResolution(uint16_t ticksPerQuarter) { return int16_t(ticksPerQuarter); }

}  // namespace

int16_t TicksPerBar(uint16_t meter, uint16_t ticksPerQuarter) {
  const int32_t beatShift = (meter >> 8) & 31;
  const int32_t beats = meter & 0xFF;
  return int16_t(((SignedResolution(ticksPerQuarter) * 4) >> beatShift) * beats);
}

int CurveRecordStep(uint16_t ticksPerQuarter) { return SignedResolution(ticksPerQuarter) >> 3; }

int32_t PositionToTicks(int16_t sixteenths, uint16_t ticksPerQuarter) {
  return int32_t(sixteenths) * SignedResolution(ticksPerQuarter) / 16;
}

int32_t GapToTicks(int16_t sixteenths, uint16_t ticksPerQuarter) {
  return (int32_t(sixteenths) * SignedResolution(ticksPerQuarter)) >> 4;
}

}  // namespace qv
