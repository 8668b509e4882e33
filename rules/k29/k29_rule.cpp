#include "k29_rule.h"

#include <cstring>

#include "per_note_features.h"
#include "per_note_repetition.h"

namespace qv {

int32_t RunK29(const RuleCall& call, RuleSeam& seam) {
  K29Params params;
  std::memcpy(&params, call.params, sizeof params);
  const PerNoteSettings settings = SettingsOf(params);
  // Splitting needs no feature, so the rule runs whatever acts.
  const FeatureFlags acting =
      TestPerNoteFeatures(settings.curves, *call.masterAmounts, *call.slotAmounts, PanEnvelope::Yes);
  return RunPerNoteRepetition(settings, acting, *call.masterAmounts, *call.slotAmounts, call, seam);
}

}  // namespace qv
