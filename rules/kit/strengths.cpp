/*
 * Turns amount and randomness pairs from a master and a slot table into clamped percentages.
 * ChooseStrengthsInOrder walks the given order and sends acting features to VariableStrength or
 * DrawStrength. Only the latter consumes a number from the seam, so the order decides which
 * feature gets which number.
 */
#include "strengths.h"

#include <algorithm>

#include "truncate.h"

namespace qv {

namespace {

constexpr ValueRange kStrengthRange{kStrengthMin, kStrengthMax};

}  // namespace

int16_t DrawStrength(const FeatureAmounts& master, const FeatureAmounts& slot, FeatureId feature, RuleSeam& seam) {
  const int32_t r = std::min(slot.pairs[feature].random, master.pairs[feature].random);
  // Only the top draw reaches 2r + 1: r = 10 with slot amount 100 gives a base from 90 to 111.
  const int64_t x = int64_t(seam.Random()) * (2 * r + 1) / kRandomMax;
  const int64_t base = int64_t(slot.pairs[feature].amount) - r + x;
  // The clamp comes before the narrowing, so a product such as 32767 * 32767 / 100 ends at 400 and
  // does not wrap.
  return int16_t(Clamp(TruncToInt(double(base) * master.pairs[feature].amount / 100.0), kStrengthRange));
}

int16_t VariableStrength(const FeatureAmounts& master, const FeatureAmounts& slot) {
  const double product = double(slot.pairs[FeatureVariable].amount) * master.pairs[FeatureVariable].amount;
  return int16_t(Clamp(TruncToInt(product / 100.0), kStrengthRange));
}

FeatureStrengths ChooseStrengthsInOrder(const FeatureFlags& acting, std::initializer_list<FeatureId> order,
                                        const FeatureAmounts& master, const FeatureAmounts& slot, RuleSeam& seam) {
  FeatureStrengths strengths{};
  for (FeatureId feature : order) {
    if (!acting[feature]) continue;
    strengths[feature] = feature == FeatureVariable ? VariableStrength(master, slot)
                                                    : DrawStrength(master, slot, feature, seam);
  }
  return strengths;
}

}  // namespace qv
