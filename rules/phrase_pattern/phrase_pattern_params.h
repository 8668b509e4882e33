#pragma once
// The whole 1888-byte parameter block of the phrase-pattern rule: the
// search head and seven curves, three across the phrase and four in note
// slots, the legato switches and the step of expression and wheel records.
#include <cstddef>
#include <cstdint>

#include "feature_gate.h"
#include "phrase_search_params.h"

namespace qv {

inline constexpr int kLegatoLength = kPatternLength - 1;

struct PhrasePatternParams {
  PhraseSearchParams search;
  int16_t tempoCurve[kCurveLength];       // percent, across the phrase
  int16_t durationCurve[kCurveLength];    // percent, across the phrase
  int16_t velocityCurve[kCurveLength];    // percent, across the phrase
  int16_t expressionCurve[kCurveLength];  // percent, in note slots
  int16_t wheelCurve[kCurveLength];       // WheelValue offset + 256, in note slots
  int16_t panCurve[kCurveLength];         // pan offset + 64, in note slots
  int16_t modulationCurve[kCurveLength];  // modulation added, in note slots
  int16_t legato[kLegatoLength];          // non-zero entry k ties note k to note k + 1
  int16_t envelopeStep;                   // ticks between expression and wheel records
};

static_assert(sizeof(PhrasePatternParams) == 1888, "the phrase-pattern block is 1888 bytes");
static_assert(offsetof(PhrasePatternParams, tempoCurve) == 80);
static_assert(offsetof(PhrasePatternParams, durationCurve) == 336);
static_assert(offsetof(PhrasePatternParams, velocityCurve) == 592);
static_assert(offsetof(PhrasePatternParams, expressionCurve) == 848);
static_assert(offsetof(PhrasePatternParams, wheelCurve) == 1104);
static_assert(offsetof(PhrasePatternParams, panCurve) == 1360);
static_assert(offsetof(PhrasePatternParams, modulationCurve) == 1616);
static_assert(offsetof(PhrasePatternParams, legato) == 1872);
static_assert(offsetof(PhrasePatternParams, envelopeStep) == 1886);

}  // namespace qv
