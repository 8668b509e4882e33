#pragma once
// Every scan of the event list stops at its end record: a list may only be
// scanned when that record closes its used bytes.
#include <cstdint>

namespace qv {

// base: the locked block. Closed when the used size is a whole number of
// records, at least the end record, within the capacity, and the last used
// record is the end record.
bool IsClosedEventList(const uint8_t* base, int32_t capacity, int32_t used);

}  // namespace qv
