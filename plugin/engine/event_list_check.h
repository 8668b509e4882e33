#pragma once
// Whether an event list that came back from a rule module can still be used:
// a module that breaks it must not lead the filter to read or write outside
// its block.
#include <cstddef>
#include <cstdint>

namespace qv {

// base: the locked block of blockSize bytes. Intact when the used size is a
// whole number of records, at least the end record, within the capacity,
// which lies within the block, and the last used record is the end record.
bool IsIntactEventList(const uint8_t* base, size_t blockSize, int32_t capacity, int32_t used);

}  // namespace qv
