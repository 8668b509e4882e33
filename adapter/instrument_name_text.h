#pragma once
// The texts of the instrument name objects, copied into a caller's buffer of
// `length` bytes cut to fit and always terminated (a missing buffer or a
// length below 1 gets nothing).
#include <cstdint>

namespace pontavo {

void CopyTruncated(const char* text, char* buffer, int32_t length);

// The title and the entry names of the three instrument name kinds.
const char* InstrumentNameTitle();
void FormatInstrumentName(int32_t kind, int32_t index, char* buffer, int32_t length);

}  // namespace pontavo
