#pragma once
// An event list closed by its end record, and the tidying that keeps it so
// once a pass has changed it: the end record raised over what it lengthened
// or appended, the records it marked MetaDeleted squeezed out.
#include <cstddef>
#include <cstdint>

#include "event_record.h"

namespace qv {

// Every scan of the event list stops at its end record: a list may only be
// scanned when that record closes its used bytes. base: the locked block.
// Closed when the used size is a whole number of records, at least the end
// record, within the capacity, and the last used record is the end record.
bool IsClosedEventList(const uint8_t* base, int32_t capacity, int32_t used);

// Moves the end record's time up to the latest note end (time + duration)
// or record time among the other count - 1 records, when it lies earlier;
// deleted records do not count. The time is limited to 24 bits rather than
// wrapped, which would put the end in front of the list. Nothing is sorted.
void RaiseEndRecord(EventRecord* list, size_t count, size_t endIndex);

// The squeeze, one walk for every part of a list it runs over.

// Drops every MetaDeleted record from first up to the cursor, moving the
// rest down in order; used and the cursor go down by 8 bytes per record
// dropped. For a module that compacts its own records before the close.
void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used);
// The same, moving mark, a place from first up to the cursor, down with the
// records in front of it (a rule list's end of its sorted appended records);
// a mark outside stays.
void CompactDeleted(EventRecord* first, EventRecord*& cursor, int32_t& used, EventRecord*& mark);

// Removes the MetaDeleted records among the used bytes of a list (end record
// included), keeping the order of the rest; lowers used by 8 for each.
void SqueezeDeleted(EventRecord* list, int32_t& used);

}  // namespace qv
