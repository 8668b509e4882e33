#pragma once
// A style can bind the page's variable feature to one of a rule's features:
// that feature then takes its master amount from the variable slider and its
// randomness from the style.
#include <cstdint>
#include <initializer_list>

#include "feature_amounts.h"

namespace qv {

// The private master table: a copy of the filter's, with feature's pair
// made (master FeatureVariable amount, variableRandom).
FeatureAmounts BindVariableFeature(const FeatureAmounts& master, FeatureId feature, int16_t variableRandom);

// The same for a style's target word: a word naming one of the features the
// rule lets bind binds it; any other word leaves the filter's table.
FeatureAmounts BindVariableTarget(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom,
                                  std::initializer_list<FeatureId> bindable);

}  // namespace qv
