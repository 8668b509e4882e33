#pragma once
// The settings of a fresh filter.
#include "feature_amounts.h"
#include "filter_state.h"
#include "initial_values.h"

namespace qv {

// Pairs 0 to 6 (100, 20), the variable feature (100, 1), the reserved pair (1, 1).
FeatureAmounts DefaultFeatureAmounts();

// Every keep switch on; tempo 120, velocity 100, expression 100, pan 64.
InitialValues DefaultInitialValues();

// Empty style names, the default amounts and start values, every feature
// muted, and the regulators on rows 1, 2, 5 and 4.
FilterState FreshFilterState();

}  // namespace qv
