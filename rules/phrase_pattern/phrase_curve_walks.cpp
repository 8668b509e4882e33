/*
 * Lays a tempo curve over a stretch by stepping tempo records through it, then puts back the tempo
 * in force at its end.
 */
#include "phrase_curve_walks.h"

namespace qv {

bool ShapeTempoAcross(RuleList& list, const CurveStretch& stretch, const ShapingCurve& curve, int32_t tempoAtStart,
                      int32_t tempoAtEnd, uint16_t ticksPerQuarter, int32_t& comparison) {
  const CurveStepping stepping{CurveRecordKind::Tempo(), stretch.channel, stretch.startTime, stretch.end,
                               CurveRecordStep(ticksPerQuarter)};
  const int64_t span = stretch.end - stretch.startTime;
  size_t visit = stretch.regionStart;
  int32_t inForce = tempoAtStart;
  auto shape = [&](int32_t tempo, int64_t position) { return CurveTempo(curve, tempo, position, span); };
  // A false from StepCurve means the list is gone, so && keeps RestoreCurveValue from touching it.
  return StepCurve(list, stepping, visit, shape, inForce, comparison) &&
         RestoreCurveValue(list, stepping.kind, stretch.channel, stretch.regionEnd, stretch.end, tempoAtEnd,
                           tempoAtEnd, comparison);
}

}  // namespace qv
