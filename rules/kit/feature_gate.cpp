/*
 * Decides whether a feature has anything to do, by reading the tables and curve without changing
 * them.
 */
#include "feature_gate.h"

#include <algorithm>

namespace qv {

namespace {

bool PairOn(const FeaturePair& pair) { return pair.amount != 0 || pair.random != 0; }

}  // namespace

bool FeaturePairOn(const FeatureAmounts& master, const FeatureAmounts& slot, FeatureId feature) {
  const FeaturePair& m = master.pairs[feature];
  const FeaturePair& s = slot.pairs[feature];
  // A random part does not count here: a master pair with amount 0 and random 5 is off.
  if (feature == FeatureVariable) return m.amount != 0 && s.amount != 0;
  return PairOn(m) && PairOn(s);
}

bool CurveIsNeutral(const int16_t (&curve)[kCurveLength], int16_t neutral) {
  return std::all_of(curve, curve + kCurveLength, [neutral](int16_t entry) { return entry == neutral; });
}

}  // namespace qv
