#pragma once
// What a sine zone does to a value: a percent target p scales it by
// 1 - deviation * (1 - p/100), a wheel offset A adds trunc(A * deviation);
// the result is kept in the kind's range.
#include <cstdint>

#include "truncate.h"
#include "zone_geometry.h"

namespace qv {

enum class ZoneForm { Percent, WheelOffset };

struct ZoneCurve {
  SineZone zone;
  ZoneForm form;
  int32_t target;  // the effective percent or wheel offset
  ValueRange range;

  int32_t Apply(int32_t value, int64_t time) const;
};

}  // namespace qv
