#pragma once
// The 28-byte parameter block of the marker-span rules: little-endian
// signed 16-bit words, byte for byte as style files carry them.
#include <cstddef>
#include <cstdint>

namespace qv {

struct MarkerSpanParams {
  int16_t mark;            // non-zero: the notes of a shaped span get priority level
  int16_t level;           // a span holding a note of this priority or more is left alone
  int16_t fadeInLength;    // percent of the span; 0: none
  int16_t fadeInTempo;     // percent at the span's start
  int16_t fadeInVelocity;
  int16_t middlePosition;  // percent of the room the middle zone leaves
  int16_t middleWidth;     // percent of the span; 0: none
  int16_t middleTempo;     // percent at the middle zone's centre
  int16_t middleVelocity;
  int16_t fadeOutLength;   // percent of the span; 0: none
  int16_t fadeOutTempo;    // percent at the span's end
  int16_t fadeOutVelocity;
  int16_t spanMin;         // sixteenths: the shortest span shaped
  int16_t spanMax;         // sixteenths: the longest span shaped
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter blocks are read in place, little-endian");
static_assert(sizeof(MarkerSpanParams) == 28, "the marker-span block is 28 bytes");
static_assert(offsetof(MarkerSpanParams, middlePosition) == 10);
static_assert(offsetof(MarkerSpanParams, fadeOutLength) == 18);
static_assert(offsetof(MarkerSpanParams, spanMax) == 26);

}  // namespace qv
