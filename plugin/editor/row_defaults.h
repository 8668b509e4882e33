#pragma once
// The rows' values as a style gives them, for a style pick and "Clear".
#include <cstdint>

#include "feature_amounts.h"
#include "initial_values.h"

namespace qv {

// The style's keep switches and start values; tempo kept, at 120.
void TakeStyleStartValues(InitialValues& values, const InitialValues& style);

// Pairs 0..6 to (100, 20), pair 7's amount to 100, mutes 1..7 off; pair 7's
// randomness, pair 8 and mute 0 stay.
void ResetRowAmounts(FeatureAmounts& amounts, uint32_t (&muteFlags)[kFeatureCount]);

}  // namespace qv
