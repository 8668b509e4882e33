#pragma once
// Records of a rule's own from the seam's work memory, given back to the
// seam however the rule's work ends. None asked for, none given.
#include <cstddef>

#include "event_record.h"
#include "rule_seam.h"

namespace qv {

class WorkRecords {
 public:
  WorkRecords(RuleSeam& seam, size_t records)
      : seam_(seam),
        records_(records ? static_cast<EventRecord*>(seam.AllocateWork(records * sizeof(EventRecord))) : nullptr) {}
  ~WorkRecords() {
    if (records_) seam_.FreeWork(records_);
  }
  WorkRecords(const WorkRecords&) = delete;
  WorkRecords& operator=(const WorkRecords&) = delete;
  // Null when none were asked for or the seam had none.
  EventRecord* records() const { return records_; }

 private:
  RuleSeam& seam_;
  EventRecord* records_;
};

}  // namespace qv
