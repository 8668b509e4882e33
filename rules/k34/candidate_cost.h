#pragma once
// The cost of one candidate pitch x for note i of counter-voice v (of
// `voices`) in a species: 0 and up, kForbidden or more for a forbidden
// choice. Scoring stops early, at fixed points, once the cost reaches limit.
#include <cstdint>

#include "counterpoint_line.h"

namespace qv {

int32_t CandidateCost(CounterpointLine& line, int32_t i, int32_t x, int v, int voices, int species, int32_t limit);

}  // namespace qv
