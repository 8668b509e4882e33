#pragma once
// The persisted part of a filter: written unchanged to the host's stream and
// to the state file. No header, no version.
#include <cstddef>
#include <cstdint>

#include "feature_amounts.h"
#include "initial_values.h"

namespace qv {

inline constexpr int kStyleNameSize = 260;

struct FilterState {
  char styleCategory[kStyleNameSize];
  char styleName[kStyleNameSize];
  FeatureAmounts amounts;
  InitialValues initialValues;
  uint32_t muteFlags[8];      // by FeatureId
  uint32_t regulatorAxes[4];  // page row shown on regulator 0 X, 0 Y, 1 X, 1 Y
};

static_assert(sizeof(FilterState) == 636, "FilterState is 636 bytes");
static_assert(offsetof(FilterState, amounts) == 520, "amounts at 520");
static_assert(offsetof(FilterState, initialValues) == 556, "initial values at 556");
static_assert(offsetof(FilterState, muteFlags) == 588, "mute switches at 588");
static_assert(offsetof(FilterState, regulatorAxes) == 620, "regulator axes at 620");

}  // namespace qv
