/*
 * Decides which features act and how strongly. The flags from the first function are handed to the
 * second, which chooses a strength for the features that are set. The flags depend only on the
 * curves, the two tables and the pan choice, so they can serve a whole run, while strengths can be
 * chosen anew for each note.
 */
#include "per_note_features.h"

#include "curve_forms.h"
#include "feature_gate.h"

namespace qv {

FeatureFlags TestPerNoteFeatures(const PerNoteCurves& curves, const FeatureAmounts& master,
                                 const FeatureAmounts& slot, PanEnvelope pan) {
  auto acts = [&](FeatureId feature, const int16_t (&curve)[kCurveLength], int16_t neutral) {
    return FeaturePairOn(master, slot, feature) && !CurveIsNeutral(curve, neutral);
  };
  // Starts with all flags off, so a feature not tested below stays off.
  FeatureFlags acting{};
  acting[FeatureTempo] = acts(FeatureTempo, curves.tempo, kPercentNeutral);
  acting[FeatureStartTime] = acts(FeatureStartTime, curves.timing, kPanNeutral);
  acting[FeatureDurations] = acts(FeatureDurations, curves.duration, kPercentNeutral);
  acting[FeatureVelocity] = acts(FeatureVelocity, curves.velocity, kPercentNeutral);
  acting[FeatureExpression] = acts(FeatureExpression, curves.expression, kPercentNeutral);
  acting[FeatureWheel] = acts(FeatureWheel, curves.wheel, kWheelNeutral);
  acting[FeatureModulation] = acts(FeatureModulation, curves.modulation, kModulationNeutral);
  acting[FeatureVariable] = pan == PanEnvelope::Yes && acts(FeatureVariable, curves.pan, kPanNeutral);
  return acting;
}

FeatureStrengths ChoosePerNoteStrengths(const FeatureFlags& acting, const FeatureAmounts& master,
                                        const FeatureAmounts& slot, RuleSeam& seam) {
  // The draws come one after another from the same seam, so another order would hand each feature
  // a different draw.
  return ChooseStrengthsInOrder(acting,
                                {FeatureTempo, FeatureVelocity, FeatureExpression, FeatureDurations, FeatureWheel,
                                 FeatureVariable, FeatureModulation, FeatureStartTime},
                                master, slot, seam);
}

}  // namespace qv
