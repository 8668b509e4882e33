/*
 * Copies and formats short name texts into caller buffers.
 */
#include "instrument_name_text.h"

#include <cstdio>
#include <cstring>

namespace pontavo {

void CopyTruncated(const char* text, char* buffer, int32_t length) {
  if (!buffer || length < 1) return;
  const size_t whole = std::strlen(text) + 1;
  // Counts the terminator: "CC 127" with length 4 copies "CC 1", and the last byte then becomes 0,
  // leaving "CC ".
  const size_t n = whole < size_t(length) ? whole : size_t(length);
  std::memcpy(buffer, text, n);
  buffer[n - 1] = 0;
}

const char* InstrumentNameTitle() { return "0..127"; }

void FormatInstrumentName(int32_t kind, int32_t index, char* buffer, int32_t length) {
  char name[24];
  // 24 bytes hold even the longest int after "CC ", 14 characters.
  std::snprintf(name, sizeof name, kind == 1 ? "CC %d" : "%d", int(index));
  CopyTruncated(name, buffer, length);
}

}  // namespace pontavo
