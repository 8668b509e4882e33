/*
 * Bends one value by the zone's deviation at a given time.
 */
#include "zone_curve.h"

namespace qv {

int32_t ZoneCurve::Apply(int32_t value, int64_t time) const {
  const double deviation = zone.Deviation(time);
  if (form == ZoneForm::WheelOffset) return Clamp(int64_t(value) + TruncToInt(double(target) * deviation), range);
  // Target 50 at deviation 0.5 gives factor 0.75, so 80 becomes 60.
  const double factor = 1.0 - deviation * (1.0 - double(target) / 100.0);
  return Clamp(TruncToInt(factor * double(value)), range);
}

}  // namespace qv
