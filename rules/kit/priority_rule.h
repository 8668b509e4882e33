#pragma once
// A rule with level L leaves every note whose priority is L or more alone
// (L = 0 leaves every note alone); with its mark switch on it stamps the
// notes it changed with L, so that later rules of level L or less pass them.
#include <cstdint>

#include "event_record.h"

namespace qv {

inline bool NoteTakesPart(const EventRecord& note, int16_t level) { return int16_t(note.priority()) < level; }

// The low four bits of the level; the channel stays.
inline void StampPriority(EventRecord& note, int16_t level) { note.setPriority(uint8_t(level & 0x0F)); }

}  // namespace qv
