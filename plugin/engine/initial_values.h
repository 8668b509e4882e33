#pragma once
// The user's start values and keep switches, and a style's own defaults.
#include <cstdint>

namespace qv {

struct InitialValues {
  uint32_t keepTempo;  // a switch that is not 0 keeps what the input has
  uint32_t keepVelocity;
  uint32_t keepExpression;
  uint32_t keepWheel;
  uint32_t keepModulation;
  uint32_t keepPan;
  int16_t tempo;
  int16_t velocity;
  int16_t expression;
  int16_t pan;
};

static_assert(sizeof(InitialValues) == 32, "InitialValues is 32 bytes");

}  // namespace qv
