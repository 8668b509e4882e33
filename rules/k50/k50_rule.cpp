/*
 * Unpacks the per-note settings, binds the variable slider, tests the features against the bound
 * table with pan left out, and runs the repetition.
 */
#include "k50_rule.h"

#include <cstring>

#include "bind_variable_feature.h"
#include "per_note_features.h"
#include "per_note_repetition.h"

namespace qv {

FeatureAmounts BindK50Target(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom) {
  return BindVariableTarget(master, variableTarget, variableRandom, {FeatureStartTime, FeatureExpression, FeatureWheel});
}

int32_t RunK50(const RuleCall& call, RuleSeam& seam) {
  K50Params params;
  std::memcpy(&params, call.params, sizeof params);
  const PerNoteSettings settings = SettingsOf(params.perNote);
  const FeatureAmounts master =
      BindK50Target(*call.masterAmounts, ReadWord(params.variableTarget), ReadWord(params.variableRandom));
  const FeatureFlags acting = TestPerNoteFeatures(settings.curves, master, *call.slotAmounts, PanEnvelope::No);
  // Called even when no feature acts, unlike rule 43's early return, so the repetition still gets
  // to handle the list.
  return RunPerNoteRepetition(settings, acting, master, *call.slotAmounts, call, seam);
}

}  // namespace qv
