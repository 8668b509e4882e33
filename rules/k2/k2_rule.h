#pragma once
// Rule 2: the melodic phrase shaper. Runs of consecutive notes on one
// channel whose steps keep to the rule's pitch, gap, direction and priority
// limits become phrases; each gets velocity, tempo and wheel sine zones,
// legato before or after its split point, and the rule's stamp.
#include <cstddef>
#include <cstdint>

#include "rule_call.h"
#include "rule_seam.h"

namespace qv {

struct K2Params {
  int16_t mark;            // non-zero: the notes of a shaped phrase get priority level
  int16_t level;           // a candidate of this priority or more ends a run
  int16_t notesMin;        // shorter runs are not shaped
  int16_t notesMax;        // a run is complete with this many notes
  int16_t intervalMin;     // semitones; non-zero: a repeated key ends the run
  int16_t intervalMax;
  int16_t gapMin;          // onset gaps, in sixteenths
  int16_t gapMax;
  int16_t fadeInLength;    // percent of the phrase; 0: none
  int16_t fadeInTempo;     // percent at the phrase's start
  int16_t fadeInVelocity;
  int16_t fadeInWheel;     // wheel offset at the phrase's start
  int16_t middlePosition;  // percent of the room the middle zone leaves; also the legato split
  int16_t middleWidth;     // percent of the phrase; 0: none
  int16_t middleTempo;     // at the middle zone's centre
  int16_t middleVelocity;
  int16_t middleWheel;
  int16_t fadeOutLength;   // percent of the phrase; 0: none
  int16_t fadeOutTempo;    // at the phrase's end
  int16_t fadeOutVelocity;
  int16_t fadeOutWheel;
  int16_t noFalling;       // non-zero: a falling step ends the run
  int16_t noRising;        // non-zero: a rising step ends the run
  int16_t oneDirection;    // non-zero: a step against the run's first direction ends it
  int16_t reserved;
  int16_t lengthScaled;    // non-zero: the zone values grow with the phrase's length
  int16_t legatoFirst;     // non-zero: notes before the split reach the next note
  int16_t legatoSecond;    // non-zero: notes from the split on reach the next note
};

static_assert(sizeof(K2Params) == 56, "the rule 2 block is 56 bytes");
static_assert(offsetof(K2Params, fadeInLength) == 16);
static_assert(offsetof(K2Params, middlePosition) == 24);
static_assert(offsetof(K2Params, fadeOutLength) == 34);
static_assert(offsetof(K2Params, noFalling) == 42);
static_assert(offsetof(K2Params, lengthScaled) == 50);
static_assert(offsetof(K2Params, legatoSecond) == 54);

int32_t RunK2(const RuleCall& call, RuleSeam& seam);

}  // namespace qv
