#pragma once
// The run merger's work on the locked list: per run the measure, the
// strengths, tempo and the slot curves, the wheel that follows the run's
// keys, and the merge into one note; at the close the deleted notes are
// squeezed out and the end record raised.
#include <cstdint>

#include "feature_amounts.h"
#include "k26_rule.h"
#include "phrase_features.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

// value + trunc(semitones * 512 / wheelRange), clamped to the wheel's
// range; wheelRange > 0.
int32_t WheelFromSemitones(int32_t value, int32_t semitones, int16_t wheelRange);

// params: wheelRange > 0 and a search that can run. features: the curves
// that act and can step. The frame's result: 1, or 0 after a full list.
int32_t MergeRuns(const K26Params& params, const PhraseFeatures& features, const FeatureAmounts& master,
                  const FeatureAmounts& slot, const RuleCall& call, RuleSeam& seam);

}  // namespace qv
