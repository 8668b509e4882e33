/*
 * Turns percent words into three zones and evaluates each zone's sine curve; the zones are
 * measured independently, so they may overlap.
 */
#include "zone_geometry.h"

#include <cmath>

namespace qv {
namespace {

// The constants the rules' sine curves have always used, not the full double.
constexpr double kPi = 3.1415926536;
constexpr double kHalfPi = 1.5707963268;

}  // namespace

int64_t PercentOfLength(int64_t percent, int64_t length) {
  return int64_t(std::trunc(double(percent * length) / 100.0));
}

double SineZone::Deviation(int64_t t) const {
  // An empty zone of length 0 would divide by zero below, so the walks test empty() first.
  const double length = double(end - start);
  switch (shape) {
    case ZoneShape::FadeIn:
      return 1.0 - std::sin(double(t - start) * (kHalfPi / length));
    case ZoneShape::Middle:
      return std::sin(double(t - start) * (kPi / length));
    case ZoneShape::FadeOut:
      break;
  }
  return 1.0 - std::sin(double(end - t) * (kHalfPi / length));
}

SineZones MeasureZones(int64_t s0, int64_t e0, const ZoneWords& words, MiddlePlacement placement) {
  const int64_t length = e0 - s0;
  const int64_t width = PercentOfLength(words.middleWidth, length);
  // With length 1000 and width 200, position 50 starts both placements at s0 + 400; at position
  // 100 InRoom starts at s0 + 800 and ends on e0, while Centred starts at s0 + 900 and ends 100
  // past e0.
  const int64_t middleStart = placement == MiddlePlacement::InRoom
                                  ? s0 + PercentOfLength(words.middlePosition, length - width)
                                  : s0 + PercentOfLength(words.middlePosition, length) - (width >> 1);
  return SineZones{{ZoneShape::FadeIn, s0, s0 + PercentOfLength(words.fadeInLength, length)},
                   {ZoneShape::Middle, middleStart, middleStart + width},
                   {ZoneShape::FadeOut, e0 - PercentOfLength(words.fadeOutLength, length), e0}};
}

}  // namespace qv
