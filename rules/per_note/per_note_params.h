#pragma once
// The parameter block of the per-note rules with repetition, 2083 bytes as
// the style file stores it. Two of its words lie at odd offsets, so the
// block is a packed struct whose odd words are byte pairs; the rule reads
// the parts out by value into aligned copies (PerNoteSettings).
#include <cstddef>
#include <cstdint>

#include "feature_gate.h"

namespace qv {

// Bytes 0 to 31: which notes qualify and how they are split.
struct PerNoteTests {
  int16_t mark;          // non-zero: processed notes are stamped with level
  int16_t level;         // notes of this priority or more are left alone
  int16_t keyLow;
  int16_t keyHigh;
  int16_t keyRelative;   // non-zero: the key window follows the previous note's key
  int16_t positionMin;   // sixteenths
  int16_t positionMax;   // sixteenths
  int16_t positionMode;  // 0 to 5 (NotePosition)
  int16_t lengthMin;     // sixteenths
  int16_t lengthMax;     // sixteenths
  int16_t lengthFilter;  // non-zero: the length window is tested
  int16_t headLength;    // sixteenths kept before the train; 0: no head
  int16_t repeatPeriod;  // sixteenths between the repeated notes, and their length
  uint8_t secondKeyFromPrevious;
  uint8_t secondKeyInterval[2];  // signed semitones, an odd word
  uint8_t extendToNext;          // non-zero: the note first reaches to the next one
  int16_t extendMax;             // sixteenths, the cap of that
};

// Bytes 32 to 2079: the eight curves, 128 entries each.
struct PerNoteCurves {
  int16_t velocity[kCurveLength];    // percent across the train
  int16_t duration[kCurveLength];    // percent across the train
  int16_t tempo[kCurveLength];       // percent across the note
  int16_t timing[kCurveLength];      // onset shift across the train, centre 64
  int16_t expression[kCurveLength];  // percent across the note
  int16_t modulation[kCurveLength];  // added across the note
  int16_t wheel[kCurveLength];       // WheelValue offset + 256 across the note
  int16_t pan[kCurveLength];         // pan offset + 64 across the note
};

#pragma pack(push, 1)
struct PerNoteParams {
  PerNoteTests tests;
  PerNoteCurves curves;
  uint8_t trainLegato;      // non-zero: each repeated note lasts until the next
  uint8_t envelopeStep[2];  // ticks between expression and wheel records, an odd word
};
#pragma pack(pop)

static_assert(sizeof(PerNoteTests) == 32, "the test words are bytes 0 to 31");
static_assert(offsetof(PerNoteTests, secondKeyFromPrevious) == 26);
static_assert(offsetof(PerNoteTests, secondKeyInterval) == 27);
static_assert(offsetof(PerNoteTests, extendToNext) == 29);
static_assert(offsetof(PerNoteTests, extendMax) == 30);
static_assert(sizeof(PerNoteCurves) == 2048, "eight curves of 128 words");
static_assert(offsetof(PerNoteCurves, timing) == 800 - 32);
static_assert(offsetof(PerNoteCurves, pan) == 1824 - 32);
static_assert(sizeof(PerNoteParams) == 2083, "the per-note block is 2083 bytes");
static_assert(offsetof(PerNoteParams, curves) == 32);
static_assert(offsetof(PerNoteParams, trainLegato) == 2080);
static_assert(offsetof(PerNoteParams, envelopeStep) == 2081);

// A little-endian signed word from two bytes, wherever they lie.
inline int16_t ReadWord(const uint8_t (&bytes)[2]) { return int16_t(bytes[0] | bytes[1] << 8); }
inline void WriteWord(uint8_t (&bytes)[2], int16_t value) {
  bytes[0] = uint8_t(value);
  bytes[1] = uint8_t(uint16_t(value) >> 8);
}

// The block as the rule works with it, aligned.
struct PerNoteSettings {
  PerNoteTests tests;
  PerNoteCurves curves;
  bool trainLegato;
  int16_t envelopeStep;
};

PerNoteSettings SettingsOf(const PerNoteParams& params);

}  // namespace qv
