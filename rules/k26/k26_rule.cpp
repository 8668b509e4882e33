/*
 * Decides whether the merge may run, and with which curves, before the list is touched.
 * TestK26Features comes first because it also fills the flags that RunK26 narrows and hands to
 * MergeRuns. A call turned away here returns 1, as a completed one does.
 */
#include "k26_rule.h"

#include <cstring>

#include "curve_forms.h"
#include "musical_time.h"
#include "phrase_pattern_shaper.h"
#include "phrase_search.h"
#include "run_merger.h"

namespace qv {

bool TestK26Features(const K26Params& params, const FeatureAmounts& master, const FeatureAmounts& slot,
                     PhraseFeatures& features) {
  // On false, features stays unwritten and must not be read.
  if (!FeaturePairOn(master, slot, FeatureWheel) || !FeaturePairOn(master, slot, FeatureDurations)) return false;
  auto acts = [&](FeatureId feature, const int16_t (&curve)[kCurveLength], int16_t neutral) {
    return FeaturePairOn(master, slot, feature) && !CurveIsNeutral(curve, neutral);
  };
  // Cleared first, so flags from an earlier use cannot survive.
  features = PhraseFeatures{};
  features.tempo = acts(FeatureTempo, params.tempoCurve, kPercentNeutral);
  features.expression = acts(FeatureExpression, params.expressionCurve, kPercentNeutral);
  features.pan = acts(FeatureVariable, params.panCurve, kPanNeutral);
  features.modulation = acts(FeatureModulation, params.modulationCurve, kModulationNeutral);
  return true;
}

int32_t RunK26(const RuleCall& call, RuleSeam& seam) {
  K26Params params;
  // Copying the bytes asks nothing of the block's alignment.
  std::memcpy(&params, call.params, sizeof params);
  PhraseFeatures features;
  if (!TestK26Features(params, *call.masterAmounts, *call.slotAmounts, features)) return 1;
  // The semitone scale divides by the range, and the search needs its own
  // conditions; without them the rule cannot run.
  if (params.wheelRange <= 0 ||
      !PhraseSearchCanRun(params.search, TicksPerBar(call.meter, call.ticksPerQuarter)))
    return 1;
  // MergeRuns expects only curves that can step, hence the narrowing here.
  return MergeRuns(params, RunnableFeatures(features, params.envelopeStep, call), *call.masterAmounts,
                   *call.slotAmounts, call, seam);
}

}  // namespace qv
