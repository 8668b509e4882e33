#pragma once
// The latest record of one kind that this call (or pass) appended behind
// the end record: the latest time wins, the first of equal times. Each
// appended record is read once, when the look-up first needs it.
#include <cstddef>
#include <cstdint>

#include "curve_record_kind.h"
#include "rule_list.h"

namespace qv {

class AppendedCurveRecords {
 public:
  // firstAppended: the index the appending of this call or pass starts at.
  AppendedCurveRecords(CurveRecordKind kind, size_t firstAppended) : kind_(kind), next_(firstAppended) {}

  // Reads the records appended since the last look.
  void CatchUp(const RuleList& list);

  bool any() const { return any_; }
  int64_t time() const { return time_; }
  int32_t value() const { return value_; }

 private:
  CurveRecordKind kind_;
  size_t next_;
  bool any_ = false;
  int64_t time_ = 0;
  int32_t value_ = 0;
};

}  // namespace qv
