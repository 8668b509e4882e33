#pragma once
// A row of a table of whole lists: the records a rule is given, closed by an
// end record at endTime, and the records it should give back.
#include <cstdint>
#include <ostream>
#include <vector>

#include "event_record.h"

namespace qvtest {

struct ListCase {
  const char* name;
  std::vector<qv::EventRecord> records;
  uint32_t endTime;
  std::vector<qv::EventRecord> expected;
};

inline void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

}  // namespace qvtest
