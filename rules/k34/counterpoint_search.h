#pragma once
// The depth-first counterpoint search: from the first note on, each note
// that a counter-voice starts gets one of 16 melodic steps, tried cheapest
// first and pruned by a cost bound that shrinks as the search goes on; the
// first complete line ends the search. Its levels live on an explicit stack
// as deep as the line has positions, so a long melody cannot overflow the
// thread's stack, and every candidate taken moves the search forward, so
// it takes at most one level per position.
#include <cstddef>
#include <cstdint>

#include "counterpoint_line.h"

namespace qv {

inline constexpr int kMaxCounterVoices = 5;

struct SearchSettings {
  int scaleMode;
  int32_t firstKeys[kMaxCounterVoices];  // per counter-voice
  int voices;                            // counter-voices, 1 to kMaxCounterVoices
  int32_t notes;                         // of the reference
  int species;                           // 1 to 5
};

struct SearchStatistics {
  int64_t levels = 0;      // levels entered
  int64_t costCalls = 0;   // candidates scored
};

// Bytes of the level stack a search with these settings needs.
size_t SearchStackBytes(const SearchSettings& settings);

// Sets the line up from its keys (entries 1..notes), copies them relative
// to the tonic into referenceLine as the reference voice, and searches the
// line against it; true when a solution was recorded in bestLine. The stack
// is SearchStackBytes long.
bool SetupSearch(CounterpointLine& line, const SearchSettings& settings, void* stack,
                 SearchStatistics& statistics);

}  // namespace qv
