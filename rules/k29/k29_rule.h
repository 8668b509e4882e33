#pragma once
// Rule 29: single notes that qualify get pan, expression, modulation, wheel
// and tempo envelopes over their span and are split into a head and a
// train of repeated notes alternating with a second key.
#include <cstdint>

#include "per_note_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

using K29Params = PerNoteParams;  // 2083 bytes

int32_t RunK29(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
