#pragma once
// The closing merge: notes of one key that start close together become one,
// the one nearest after a sixteenth-note grid line; a kept note ends before
// the next note of its key that stays.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

// Bytes of the links the merge needs for a list of `records` records.
size_t MergeLinkBytes(size_t records);

// Merges over records[0, endIndex) at this resolution (ticksPerQuarter 4
// or more) and turns the notes it removes into MetaDeleted; true when it
// removed any. links is MergeLinkBytes(endIndex) long.
bool MergeSameKeyNotes(EventRecord* records, size_t endIndex, int32_t ticksPerQuarter, int32_t* links);

}  // namespace qv
