#pragma once
#include <cstdint>

namespace qv {

// A new length for a note at `time`, held so that the note ends at
// kLatestRecordTime at the latest: the end record cannot lie later, and a
// record placed from the note's end would wrap to the start of the part.
uint16_t HeldNoteLength(uint32_t time, int32_t length);

}  // namespace qv
