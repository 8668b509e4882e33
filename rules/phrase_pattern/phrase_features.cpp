/*
 * Decides which features act for a parameter block and picks a strength for each that does.
 * ChooseStrengths goes by the flags alone, so a caller may clear some of them between the two
 * calls.
 */
#include "phrase_features.h"

#include <algorithm>

#include "curve_forms.h"
#include "feature_gate.h"
#include "strengths.h"

namespace qv {

PhraseFeatures TestPhraseFeatures(const PhrasePatternParams& params, const FeatureAmounts& master,
                                  const FeatureAmounts& slot) {
  auto acts = [&](FeatureId feature, const int16_t (&curve)[kCurveLength], int16_t neutral) {
    return FeaturePairOn(master, slot, feature) && !CurveIsNeutral(curve, neutral);
  };
  PhraseFeatures f;
  f.tempo = acts(FeatureTempo, params.tempoCurve, kPercentNeutral);
  f.durations = acts(FeatureDurations, params.durationCurve, kPercentNeutral);
  f.velocity = acts(FeatureVelocity, params.velocityCurve, kPercentNeutral);
  f.expression = acts(FeatureExpression, params.expressionCurve, kPercentNeutral);
  f.wheel = acts(FeatureWheel, params.wheelCurve, kWheelNeutral);
  f.modulation = acts(FeatureModulation, params.modulationCurve, kModulationNeutral);
  f.pan = acts(FeatureVariable, params.panCurve, kPanNeutral);
  // N notes have N - 1 gaps: a noteCount of 4 looks at three switches, and 0 gives an empty range,
  // for which any_of is false. The upper clamp keeps the range inside the array.
  const int switches = std::clamp(params.search.noteCount - 1, 0, kLegatoLength);
  // Legato needs the durations pair but not the duration curve, so it can act while f.durations is
  // false.
  f.legato = FeaturePairOn(master, slot, FeatureDurations) &&
             std::any_of(params.legato, params.legato + switches, [](int16_t s) { return s != 0; });
  return f;
}

PhraseStrengths ChooseStrengths(const PhraseFeatures& features, const FeatureAmounts& master,
                                const FeatureAmounts& slot, RuleSeam& seam) {
  PhraseStrengths s;
  // A feature that is off draws nothing and keeps strength 0. Reordering these lines would hand
  // the features different draws.
  if (features.tempo) s.tempo = DrawStrength(master, slot, FeatureTempo, seam);
  if (features.velocity) s.velocity = DrawStrength(master, slot, FeatureVelocity, seam);
  if (features.expression) s.expression = DrawStrength(master, slot, FeatureExpression, seam);
  if (features.durations) s.durations = DrawStrength(master, slot, FeatureDurations, seam);
  if (features.wheel) s.wheel = DrawStrength(master, slot, FeatureWheel, seam);
  if (features.modulation) s.modulation = DrawStrength(master, slot, FeatureModulation, seam);
  if (features.pan) s.pan = VariableStrength(master, slot);
  return s;
}

}  // namespace qv
