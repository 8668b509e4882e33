#include "combine_percent.h"

#include "strengths.h"
#include "truncate.h"

namespace qv {

int16_t CombinePercent(int32_t rulePercentage, int32_t amount) {
  const int64_t product = (int64_t(rulePercentage) - 100) * amount;
  return int16_t(Clamp(100 + int64_t(TruncToInt(double(product) / 100.0)), {kStrengthMin, kStrengthMax}));
}

}  // namespace qv
