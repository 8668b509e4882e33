#pragma once
// Rule 21: every note that passes its tests, chords and overlapping notes
// included, gets a new velocity and duration by fixed percentages, a tempo
// and a pan changed under it, and expression, modulation and wheel
// envelopes from one fixed base; a later note's envelopes take over from an
// earlier one's where they meet.
#include <cstddef>
#include <cstdint>

#include "feature_gate.h"
#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K21Params {
  int16_t mark;          // non-zero: processed notes are stamped with level
  int16_t level;         // notes of this priority or more are left alone
  int16_t keyLow;
  int16_t keyHigh;
  int16_t positionMin;   // sixteenths
  int16_t positionMax;   // sixteenths
  int16_t positionMode;  // 0 to 3
  int16_t lengthMin;     // sixteenths
  int16_t lengthMax;     // sixteenths
  int16_t lengthFilter;  // non-zero: the length window is tested
  int16_t expressionCurve[kCurveLength];  // percent across the note
  int16_t wheelCurve[kCurveLength];       // WheelValue from centre + 256 across the note
  int16_t modulationCurve[kCurveLength];  // added across the note
  int16_t tempoPercent;                   // 100: no change
  int16_t durationPercent;                // 100: no change
  int16_t velocityPercent;                // 100: no change
  int16_t panOffset;                      // 64: no change
  int16_t envelopeStep;                   // ticks between expression and wheel records
};

static_assert(sizeof(K21Params) == 798, "the rule 21 block is 798 bytes");
static_assert(offsetof(K21Params, expressionCurve) == 20);
static_assert(offsetof(K21Params, wheelCurve) == 276);
static_assert(offsetof(K21Params, modulationCurve) == 532);
static_assert(offsetof(K21Params, tempoPercent) == 788);
static_assert(offsetof(K21Params, envelopeStep) == 796);

int32_t RunK21(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
