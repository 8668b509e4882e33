#pragma once
// Rule 0: the intro and outro of the whole part. Over an intro from tick 0
// and an outro ending at the list's end, velocity, tempo and expression
// follow quarter sines from a start percent back to the unchanged values,
// and from them to an end percent. A zone holding a protected note is left
// alone.
#include <cstddef>
#include <cstdint>

#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K0Params {
  int16_t mark;             // non-zero: the notes of a shaped zone get priority level
  int16_t level;            // a zone holding a note of this priority or more is not shaped
  int16_t introLength;      // sixteenths from tick 0; 0: no intro
  int16_t introTempo;       // percent at tick 0
  int16_t introVelocity;
  int16_t introExpression;
  int16_t outroLength;      // sixteenths ending at the list's end; 0: no outro
  int16_t outroTempo;       // percent at the list's end
  int16_t outroVelocity;
  int16_t outroExpression;
};

static_assert(sizeof(K0Params) == 20, "the rule 0 block is 20 bytes");
static_assert(offsetof(K0Params, introLength) == 4);
static_assert(offsetof(K0Params, outroLength) == 12);
static_assert(offsetof(K0Params, outroExpression) == 18);

int32_t RunK0(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
