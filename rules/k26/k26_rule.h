#pragma once
// Rule 26: the run merger. Each run the phrase search finds, with keys
// spanning no more than the wheel's range, becomes one note at its middle
// key whose pitch wheel follows the run's keys; tempo across the run and
// expression, pan and modulation in note slots shape it on the way.
#include <cstddef>
#include <cstdint>

#include "feature_amounts.h"
#include "feature_gate.h"
#include "phrase_features.h"
#include "phrase_search_params.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K26Params {
  PhraseSearchParams search;
  int16_t tempoCurve[kCurveLength];       // percent, across the run
  int16_t expressionCurve[kCurveLength];  // percent, in note slots
  int16_t panCurve[kCurveLength];         // pan offset + 64, in note slots
  int16_t modulationCurve[kCurveLength];  // modulation added, in note slots
  int16_t envelopeStep;                   // ticks between expression records
  int16_t wheelRange;                     // semitones the wheel bends either way
};

static_assert(sizeof(K26Params) == 1108, "the rule 26 block is 1108 bytes");
static_assert(offsetof(K26Params, tempoCurve) == 80);
static_assert(offsetof(K26Params, expressionCurve) == 336);
static_assert(offsetof(K26Params, panCurve) == 592);
static_assert(offsetof(K26Params, modulationCurve) == 848);
static_assert(offsetof(K26Params, envelopeStep) == 1104);
static_assert(offsetof(K26Params, wheelRange) == 1106);

// The merge needs the wheel and durations pairs on in both tables (false:
// the rule does nothing); then tempo, expression, pan (the variable
// feature) and modulation act by their pairs and curves.
bool TestK26Features(const K26Params& params, const FeatureAmounts& master, const FeatureAmounts& slot,
                     PhraseFeatures& features);

int32_t RunK26(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
