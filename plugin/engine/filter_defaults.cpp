/*
 * Builds the settings of a new filter from two default tables, which can also be had on their own.
 */
#include "filter_defaults.h"

#include <cstring>

namespace qv {

FeatureAmounts DefaultFeatureAmounts() {
  FeatureAmounts amounts;
  for (int k = FeatureTempo; k <= FeatureModulation; ++k) amounts.pairs[k] = {100, 20};
  amounts.pairs[FeatureVariable] = {100, 1};
  amounts.pairs[8] = {1, 1};
  return amounts;
}

InitialValues DefaultInitialValues() {
  // The struct starts uninitialized, so each of its ten fields must be set here; a new field needs
  // its own line.
  InitialValues values;
  values.keepTempo = values.keepVelocity = values.keepExpression = 1;
  values.keepWheel = values.keepModulation = values.keepPan = 1;
  values.tempo = 120;
  values.velocity = 100;
  values.expression = 100;
  values.pan = 64;
  return values;
}

FilterState FreshFilterState() {
  FilterState state;
  // Must come before the assignments below, which it would otherwise wipe; it also leaves both
  // style names empty.
  std::memset(&state, 0, sizeof state);
  state.amounts = DefaultFeatureAmounts();
  state.initialValues = DefaultInitialValues();
  for (uint32_t& muted : state.muteFlags) muted = 1;
  const uint32_t axes[4] = {1, 2, 5, 4};
  std::memcpy(state.regulatorAxes, axes, sizeof axes);
  return state;
}

}  // namespace qv
