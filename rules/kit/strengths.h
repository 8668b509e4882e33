#pragma once
// How strongly an acting feature works: a percentage 10 to 400 drawn from
// the amounts and the randomness of both tables.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "feature_amounts.h"
#include "rule_seam.h"

namespace qv {

inline constexpr int16_t kStrengthMin = 10;
inline constexpr int16_t kStrengthMax = 400;

// One draw for a feature with randomness: r = min(slot random, master
// random), x = rand() * (2r + 1) / 32767, strength = trunc((slot amount - r +
// x) * master amount / 100.0), clamped to 10..400.
int16_t DrawStrength(const FeatureAmounts& master, const FeatureAmounts& slot, FeatureId feature, RuleSeam& seam);

// FeatureVariable: no draw, trunc(slot amount * master amount / 100.0),
// clamped to 10..400.
int16_t VariableStrength(const FeatureAmounts& master, const FeatureAmounts& slot);

// Per FeatureId: whether the feature acts in this call, and how strongly.
using FeatureFlags = std::array<bool, kFeatureCount>;
using FeatureStrengths = std::array<int16_t, kFeatureCount>;

// The strength of every acting feature, drawn in the order given (the
// order of the draws is part of each rule); FeatureVariable takes no draw.
// Features that do not act keep 0.
FeatureStrengths ChooseStrengthsInOrder(const FeatureFlags& acting, std::initializer_list<FeatureId> order,
                                        const FeatureAmounts& master, const FeatureAmounts& slot, RuleSeam& seam);

}  // namespace qv
