#include "bind_variable_feature.h"

namespace qv {

FeatureAmounts BindVariableFeature(const FeatureAmounts& master, FeatureId feature, int16_t variableRandom) {
  FeatureAmounts bound = master;
  bound.pairs[feature] = FeaturePair{master.pairs[FeatureVariable].amount, variableRandom};
  return bound;
}

}  // namespace qv
