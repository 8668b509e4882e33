#pragma once
// Byte equality and readable failure output for event records in tests.
#include <cstdio>
#include <cstring>
#include <ostream>

#include "event_record.h"

namespace qv {

inline bool operator==(const EventRecord& a, const EventRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator!=(const EventRecord& a, const EventRecord& b) { return !(a == b); }

inline void PrintTo(const EventRecord& r, std::ostream* out) {
  char text[64];
  std::snprintf(text, sizeof text, "{t=%u %02X %02X %02X %02X %02X}", unsigned(r.time()), r.status, r.data1, r.data2,
                r.byte6, r.byte7);
  *out << text;
}

}  // namespace qv
