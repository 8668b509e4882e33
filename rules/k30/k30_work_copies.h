#pragma once
// The private copies rule 30 analyses instead of the list: the notes on
// keys 16 and above, trimmed on request, and a polyphony copy whose short
// notes are shortened further so that a flam does not count as a chord.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

inline constexpr uint8_t kFirstAnalysedKey = 16;  // keys 0 to 15 are the markers' own

// Copies the analysed notes of records[0, endIndex) and then the end record
// into copy; the number of records copied, end record included.
size_t MakeAnalysisCopy(const EventRecord* records, size_t endIndex, EventRecord* copy);

// The length a note may keep before the next note: that note's distance
// less one tick when it starts within the note's end (-1 for a later-listed
// note of the same time), else the note's own duration. notes[index] is a
// note; the scan stops at the end record.
int32_t TrimToNextNote(const EventRecord* notes, size_t index);

// Shortens each note by at most trimMax ticks to end before the next one;
// a note that would keep nothing is dropped. count (end record included)
// goes down by the notes dropped.
void TrimOverlaps(EventRecord* notes, size_t& count, int32_t trimMax);

// Lowers every duration below a sixteenth by a quarter of itself, at least
// to 1 tick.
void ShortenForPolyphony(EventRecord* notes, size_t count, int32_t sixteenth);

}  // namespace qv
