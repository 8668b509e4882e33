/*
 * Gives the names and offsets by which the analyses read rule 30's settings. The block is filled
 * by a plain memory copy, so the order and width of the fields are the format itself, and the
 * assertions below stop the build if either moves.
 */
#pragma once
// Rule 30's parameter block, byte for byte as the style file stores it.
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr int kKeyCount = 128;
inline constexpr int kPatternCount = 64;
inline constexpr int kPatternCells = 48;
// Shares are percentages up to 100, so 255 cannot be taken for a real lower bound.
inline constexpr uint8_t kNotInMask = 255;

struct K30Params {
  uint8_t unread[4];
  int16_t trimEnable;
  // In ticks; an overlap needing a larger cut is left whole.
  int16_t trimMax;
  uint8_t maskMin[kKeyCount];  // kNotInMask: the key is not part of the mask
  uint8_t maskMax[kKeyCount];
  // Percent of a bar's judged keys that must lie within their bounds.
  int16_t maskThreshold;
  int16_t showMask;
  int16_t octaveGroup;  // the group words count eighths
  int16_t lengthGroup;
  int16_t grooveMarkers;
  int16_t grooveGroup;
  int16_t polyphonyEnable;  // also switches the mask analysis
  int16_t octaveEnable;
  int16_t lengthEnable;
  int16_t grooveEnable;
  int16_t densityEnable;
  int16_t patternEnable;
  int16_t gridTolerance;
  // Nonzero expects an onset in that cell; a row's unused tail is not read.
  uint8_t patterns[kPatternCount][kPatternCells];
  int16_t patternTriplet[kPatternCount];
  // Lowest score, in percent, that gets a marker.
  int16_t patternThreshold;
};

// 290 + 64 * 48 + 64 * 2 + 2 = 3492, which leaves no room for padding.
static_assert(sizeof(K30Params) == 3492, "K30Params is 3492 bytes");
static_assert(offsetof(K30Params, trimEnable) == 4);
static_assert(offsetof(K30Params, trimMax) == 6);
static_assert(offsetof(K30Params, maskMin) == 8);
static_assert(offsetof(K30Params, maskMax) == 136);
static_assert(offsetof(K30Params, maskThreshold) == 264);
static_assert(offsetof(K30Params, showMask) == 266);
static_assert(offsetof(K30Params, octaveGroup) == 268);
static_assert(offsetof(K30Params, lengthGroup) == 270);
static_assert(offsetof(K30Params, grooveMarkers) == 272);
static_assert(offsetof(K30Params, grooveGroup) == 274);
static_assert(offsetof(K30Params, polyphonyEnable) == 276);
static_assert(offsetof(K30Params, octaveEnable) == 278);
static_assert(offsetof(K30Params, lengthEnable) == 280);
static_assert(offsetof(K30Params, grooveEnable) == 282);
static_assert(offsetof(K30Params, densityEnable) == 284);
static_assert(offsetof(K30Params, patternEnable) == 286);
static_assert(offsetof(K30Params, gridTolerance) == 288);
static_assert(offsetof(K30Params, patterns) == 290);
static_assert(offsetof(K30Params, patternTriplet) == 3362);
static_assert(offsetof(K30Params, patternThreshold) == 3490);

}  // namespace qv
