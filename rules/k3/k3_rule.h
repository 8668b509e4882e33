#pragma once
// Rule 3, the 32-bit pair-run shaper: runs of note pairs whose steps keep
// to the rule's interval, gap and direction limits get alternating values
// for the first and second note of each pair, then the sine zones of the
// melodic phrase shaper. It grows the list when it is full.
#include <cstddef>
#include <cstdint>

#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K3Params {
  int16_t mark;            // non-zero: the second pass stamps each run's notes with level
  int16_t level;           // a pair's second note must have a priority below it
  int16_t countMin;        // a run is shaped from this count on (1, and 1 more per pair)
  int16_t countMax;        // a run is complete at this count
  int16_t intervalMin;     // key step inside a pair, semitones; non-zero: a repeated key ends the run
  int16_t intervalMax;
  int16_t leadMoveMin;     // key distance between consecutive pairs' first notes
  int16_t leadMoveMax;
  int16_t answerMoveMin;   // key distance between consecutive pairs' second notes
  int16_t answerMoveMax;
  int16_t pairGapMin;      // onset distance between consecutive pairs' first notes, sixteenths
  int16_t pairGapMax;
  int16_t gapMin;          // onset gap inside a pair, sixteenths
  int16_t gapMax;
  int16_t fadeInLength;    // percent of the run; 0: none
  int16_t fadeInTempo;     // percent at the run's start
  int16_t fadeInVelocity;
  int16_t fadeInWheel;     // wheel offset at the run's start
  int16_t middlePosition;  // the middle zone's centre, percent of the run
  int16_t middleWidth;     // percent of the run; 0: none
  int16_t middleTempo;     // at the middle zone's centre
  int16_t middleVelocity;
  int16_t middleWheel;
  int16_t fadeOutLength;   // percent of the run; 0: none
  int16_t fadeOutTempo;    // at the run's end
  int16_t fadeOutVelocity;
  int16_t fadeOutWheel;
  int16_t oddTempo;        // percent while a pair's first note sounds
  int16_t oddVelocity;
  int16_t oddWheel;        // wheel offset while a pair's first note sounds
  int16_t oddDuration;
  int16_t evenTempo;       // the same for a pair's second note
  int16_t evenVelocity;
  int16_t evenWheel;
  int16_t evenDuration;
  int16_t noWidening;      // non-zero alone: a pair's step may not exceed the previous pair's
  int16_t noNarrowing;     // non-zero alone: nor fall below it
  int16_t allowRising;     // non-zero: a second note may lie above the first
  int16_t allowFalling;    // non-zero: below; both: every pair goes the run's first way
  int16_t reserved;
  int16_t lengthScaled;    // non-zero: the values grow with the run's length
};

static_assert(sizeof(K3Params) == 82, "the rule 3 block is 82 bytes");
static_assert(offsetof(K3Params, countMin) == 4);
static_assert(offsetof(K3Params, pairGapMin) == 20);
static_assert(offsetof(K3Params, fadeInLength) == 28);
static_assert(offsetof(K3Params, middlePosition) == 36);
static_assert(offsetof(K3Params, fadeOutLength) == 46);
static_assert(offsetof(K3Params, oddTempo) == 54);
static_assert(offsetof(K3Params, evenTempo) == 62);
static_assert(offsetof(K3Params, noWidening) == 70);
static_assert(offsetof(K3Params, allowFalling) == 76);
static_assert(offsetof(K3Params, lengthScaled) == 80);

int32_t RunK3(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
