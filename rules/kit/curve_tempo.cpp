/*
 * Shapes one tempo: the position picks the entry, the percent form applies it, the clamp comes
 * last.
 */
#include "curve_tempo.h"

namespace qv {

int32_t CurveTempo(const ShapingCurve& tempoCurve, int32_t tempo, int64_t position, int64_t span) {
  const int16_t entry = tempoCurve.entries[PhraseCurveIndex(position, span)];
  return Clamp(ApplyPercentCurve(tempo, entry, tempoCurve.strength), kTempoRange);
}

}  // namespace qv
