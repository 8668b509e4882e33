#pragma once
#include <cstdint>

#include "curve_forms.h"

namespace qv {

// A tempo shaped by the rule's tempo curve at a position within a span:
// the entry PhraseCurveIndex(position, span) applied with the tempo
// strength by the percent form, 10..250.
int32_t CurveTempo(const ShapingCurve& tempoCurve, int32_t tempo, int64_t position, int64_t span);

}  // namespace qv
