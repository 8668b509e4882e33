#pragma once
// The head of the parameter block of the phrase-pattern family: which runs
// of notes make a phrase. Little-endian signed 16-bit words, byte for byte
// as style files carry them.
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr int kPatternLength = 8;

enum PositionMode : int16_t {
  PositionInBar = 1,
  PositionAfterMarkerOff = 2,  // any other value: no position test
};

struct PhraseSearchParams {
  int16_t mark;          // non-zero: the notes of a shaped phrase get priority = level
  int16_t level;         // notes whose priority is level or more never take part
  int16_t noteCount;     // N, notes per phrase, 1 to 8
  int16_t keyLow;        // key range of a phrase's first note
  int16_t keyHigh;
  int16_t positionMode;  // PositionMode
  int16_t positionMin;   // sixteenths of a quarter note
  int16_t positionMax;
  int16_t intervalMin[kPatternLength];  // key step from note k to note k + 1, semitones
  int16_t intervalMax[kPatternLength];
  int16_t gapMin[kPatternLength];  // onset gap from note k to note k + 1, sixteenths
  int16_t gapMax[kPatternLength];
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "parameter blocks are read in place, little-endian");
static_assert(sizeof(PhraseSearchParams) == 80, "the search head is 80 bytes");
static_assert(offsetof(PhraseSearchParams, noteCount) == 4);
static_assert(offsetof(PhraseSearchParams, positionMode) == 10);
static_assert(offsetof(PhraseSearchParams, positionMax) == 14);
static_assert(offsetof(PhraseSearchParams, intervalMin) == 16);
static_assert(offsetof(PhraseSearchParams, intervalMax) == 32);
static_assert(offsetof(PhraseSearchParams, gapMin) == 48);
static_assert(offsetof(PhraseSearchParams, gapMax) == 64);

}  // namespace qv
