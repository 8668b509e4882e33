/*
 * Builds a private master table by value, so the caller's table stays as it was whether or not a
 * feature is bound.
 */
#include "bind_variable_feature.h"

#include <algorithm>

namespace qv {

FeatureAmounts BindVariableFeature(const FeatureAmounts& master, FeatureId feature, int16_t variableRandom) {
  FeatureAmounts bound = master;
  bound.pairs[feature] = FeaturePair{master.pairs[FeatureVariable].amount, variableRandom};
  return bound;
}

FeatureAmounts BindVariableTarget(const FeatureAmounts& master, int16_t variableTarget, int16_t variableRandom,
                                  std::initializer_list<FeatureId> bindable) {
  // The style's word is used as an index only after it matches a listed feature, so a stray value
  // cannot reach outside the table.
  const auto named = std::find(bindable.begin(), bindable.end(), variableTarget);
  return named == bindable.end() ? master : BindVariableFeature(master, *named, variableRandom);
}

}  // namespace qv
