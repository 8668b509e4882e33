#pragma once
// The per-note rule with repetition, after its gate: every single note
// that qualifies gets its own strengths, envelopes of the acting features
// over its span, and is split into a head and a train of repeated notes;
// a closing pass then cuts every note at the next one of the same key.
#include <cstdint>

#include "feature_amounts.h"
#include "per_note_params.h"
#include "rule_call.h"
#include "rule_seam.h"
#include "strengths.h"

namespace qv {

// acting: what the rule's own gate found (the split needs none). master:
// the table its gate and strengths read. Envelopes whose records cannot
// step (an envelope step below 1, a resolution below 8 ticks for pan,
// modulation and tempo) are left out; a period below 1 tick or a negative
// head lets no note qualify. The frame's result: 1, or 0 after a full list
// or a train buffer that could not be had.
int32_t RunPerNoteRepetition(const PerNoteSettings& settings, FeatureFlags acting, const FeatureAmounts& master,
                             const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam);

}  // namespace qv
