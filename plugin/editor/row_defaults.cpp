/*
 * Resets that write into the caller's structures: one copies a style's start values, the other
 * sets fixed amounts and clears mutes.
 */
#include "row_defaults.h"

namespace qv {

void TakeStyleStartValues(InitialValues& values, const InitialValues& style) {
  values.keepTempo = 1;
  values.keepVelocity = style.keepVelocity;
  values.keepExpression = style.keepExpression;
  values.keepWheel = style.keepWheel;
  values.keepModulation = style.keepModulation;
  values.keepPan = style.keepPan;
  values.tempo = 120;
  values.velocity = style.velocity;
  values.expression = style.expression;
  values.pan = style.pan;
}

void ResetRowAmounts(FeatureAmounts& amounts, uint32_t (&muteFlags)[kFeatureCount]) {
  // After this DepthColumn finds nothing to change in these rows, and RandomColumn's next press
  // goes to 0.
  for (int pair = FeatureTempo; pair < FeatureVariable; ++pair) amounts.pairs[pair] = FeaturePair{100, 20};
  amounts.pairs[FeatureVariable].amount = 100;
  for (int feature = FeatureStartTime; feature < kFeatureCount; ++feature) muteFlags[feature] = 0;
}

}  // namespace qv
