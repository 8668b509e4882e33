#pragma once
// Rule 30's block for tests: every analysis and the window off, no key in
// the mask, and a mask threshold no bar can reach.
#include <cstring>

#include "k30_params.h"

namespace qvtest {

inline qv::K30Params QuietK30Params() {
  qv::K30Params params;
  std::memset(&params, 0, sizeof params);
  std::memset(params.maskMin, qv::kNotInMask, sizeof params.maskMin);
  params.maskThreshold = 101;
  return params;
}

}  // namespace qvtest
