#pragma once
// The options of the event pipeline: one set per process.
#include <cstdint>

namespace qv {

enum ThinningKind : int {
  ThinTempo = 0,
  ThinExpression = 1,  // the ExpressionController
  ThinWheel = 2,
  ThinModulation = 3,  // controller 1
  ThinPan = 4,         // controller 10
};

struct ThinningPair {
  uint32_t enabled;
  int32_t step;
};

struct ModuleOptions {
  uint8_t ExpressionController = 11;
  uint8_t MarkerController = 100;
  uint32_t PhraseMarkerMode = 0;
  ThinningPair ThinningSettings[5] = {};  // by ThinningKind; built in: nothing thinned
};

}  // namespace qv
