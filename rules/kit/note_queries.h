#pragma once
// What the rules ask of a list's notes: where the next one starts, which
// channel the first one plays on, how long a note may be held.
#include <cstddef>
#include <cstdint>

#include "event_record.h"
#include "rule_list.h"

namespace qv {

// Ticks from list[index] to the next note after it, or to the end record
// when no note follows; a chord partner at the same time gives 0.
int32_t GapToNextNote(const EventRecord* list, size_t index);

// The channel of the list's first note; 0 when it has none.
uint8_t FirstNoteChannel(const RuleList& list);

// A new length for a note at `time`, held so that the note ends at
// kLatestRecordTime at the latest: the end record cannot lie later, and a
// record placed from the note's end would wrap to the start of the part.
uint16_t HeldNoteLength(uint32_t time, int32_t length);

}  // namespace qv
