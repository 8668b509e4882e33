#pragma once
// The 22-byte parameter block of the release rules: little-endian signed
// 16-bit words, byte for byte as style files carry them; words 3 and 4 hold
// one signed 32-bit field.
#include <cstddef>
#include <cstdint>

namespace qv {

struct ReleaseParams {
  int16_t mark;                     // non-zero: a shortened note gets priority level
  int16_t level;                    // a note of this priority sounding at the fade's start stops the segment
  int16_t releaseOffset;            // ticks from the segment's end back to the release point
  uint16_t windowSecondsWords[2];   // automatic mode's window in seconds, low word first
  int16_t markerRelease;            // non-zero: segments from marker switch-offs
  int16_t autoRelease;              // non-zero: segments from computed release points
  int16_t fadeLength;               // thirty-second notes before the release point
  int16_t releaseExpression;        // expression percent at the release point; 100: no fade
  int16_t releaseWheel;             // wheel offset at the release point; 0: no movement
  int16_t envelopeStep;             // ticks between the expression and wheel records inserted

  int32_t windowSeconds() const {
    return int32_t(uint32_t(windowSecondsWords[0]) | uint32_t(windowSecondsWords[1]) << 16);
  }
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter blocks are read in place, little-endian");
static_assert(sizeof(ReleaseParams) == 22, "the release block is 22 bytes");
static_assert(offsetof(ReleaseParams, windowSecondsWords) == 6);
static_assert(offsetof(ReleaseParams, markerRelease) == 10);
static_assert(offsetof(ReleaseParams, releaseExpression) == 16);
static_assert(offsetof(ReleaseParams, envelopeStep) == 20);

}  // namespace qv
