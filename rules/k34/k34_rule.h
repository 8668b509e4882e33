#pragma once
// Rule 34, the melody re-pitcher: the part's notes get the keys of a line
// found by the counterpoint search against the melody as it came in (one
// counter-voice, note against note, scale mode 2), then notes of one key
// that start close together merge.
// No gate, amounts or seed: it works whenever the list holds a note.
#include <cstdint>

#include "counterpoint_search.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

// statistics, when given, receives the search's figures.
int32_t RunK34(const RuleCall& call, RuleSeam& seam, SearchStatistics* statistics = nullptr);

}  // namespace qv
