/*
 * Carries next_ over from call to call; a time equal to time_ is passed over, except while any_ is
 * still false.
 */
#include "appended_curve_records.h"

namespace qv {

void AppendedCurveRecords::CatchUp(const RuleList& list) {
  for (const size_t count = size_t(list.used() / 8); next_ < count; ++next_) {
    const EventRecord& record = list[next_];
    if (!kind_.Matches(record) || (any_ && int64_t(record.time()) <= time_)) continue;
    any_ = true;
    time_ = record.time();
    value_ = kind_.Read(record);
  }
}

}  // namespace qv
