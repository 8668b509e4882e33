#pragma once
// The three sine zones over a stretch of the list from s0 to e0: a fade-in
// from s0, a middle zone and a fade-out ending at e0, each given in percent
// of the stretch's length.
#include <cstdint>

namespace qv {

enum class ZoneShape {
  FadeIn,   // s = sin((t - start) * (pi/2) / length)
  Middle,   // s = sin((t - start) * pi / length)
  FadeOut,  // s = sin((end - t) * (pi/2) / length)
};

struct SineZone {
  ZoneShape shape;
  int64_t start;
  int64_t end;

  // 0 ticks or fewer: no angle step, nothing to shape.
  bool empty() const { return end <= start; }
  // How much of the zone's target holds at time t: 1 - s at the fades,
  // s in the middle, so that 0 is the zone's neutral edge.
  double Deviation(int64_t t) const;
};

// Where the middle zone lies: at middlePosition percent of the room the
// zone leaves, or centred on middlePosition percent of the length.
enum class MiddlePlacement { InRoom, Centred };

struct ZoneWords {
  int16_t fadeInLength;  // percent of the length
  int16_t middlePosition;
  int16_t middleWidth;
  int16_t fadeOutLength;
};

struct SineZones {
  SineZone fadeIn;
  SineZone middle;
  SineZone fadeOut;
};

// trunc(percent * length / 100), the product in 64 bits.
int64_t PercentOfLength(int64_t percent, int64_t length);

// Every length a percent of the stretch's, by PercentOfLength.
SineZones MeasureZones(int64_t s0, int64_t e0, const ZoneWords& words, MiddlePlacement placement);

}  // namespace qv
