#pragma once
// The marker notes rule 30 writes: keys 0 to 15, velocity 1, a
// sixty-fourth long, on channel 0, appended behind the list's end record.
#include <cstdint>

#include "event_record.h"
#include "rule_list.h"

namespace qv {

class MarkerWriter {
 public:
  MarkerWriter(RuleList& list, int32_t sixtyFourth) : list_(list), duration_(uint16_t(sixtyFourth)) {}

  // false: the list was full and is gone. A marker that would end past the
  // last tick a record's time holds is not written: it would wrap to the
  // front of the part, or outlast the end record.
  bool Append(int64_t time, int key);
  // count markers one eighth apart from time on.
  bool AppendEach(int64_t time, int32_t eighth, int count, int key);

 private:
  RuleList& list_;
  uint16_t duration_;
};

}  // namespace qv
