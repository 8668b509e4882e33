#pragma once
// Which features the per-note rules let act and how strongly, per note.
#include "feature_amounts.h"
#include "per_note_params.h"
#include "rule_seam.h"
#include "strengths.h"

namespace qv {

// K29 lays a pan envelope with its variable feature; K50 has none.
enum class PanEnvelope : bool { No = false, Yes = true };

// Each feature acts when both tables have its pair on and its curve is not
// neutral (timing centre 64, pan centre 64).
FeatureFlags TestPerNoteFeatures(const PerNoteCurves& curves, const FeatureAmounts& master,
                                 const FeatureAmounts& slot, PanEnvelope pan);

// One draw per acting feature in the order tempo, velocity, expression,
// durations, wheel, (variable, no draw), modulation, start time.
FeatureStrengths ChoosePerNoteStrengths(const FeatureFlags& acting, const FeatureAmounts& master,
                                        const FeatureAmounts& slot, RuleSeam& seam);

}  // namespace qv
