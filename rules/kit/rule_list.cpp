#include "rule_list.h"

#include <cstring>

#include "closed_event_list.h"
#include "event_order.h"
#include "raise_end_record.h"
#include "squeeze_deleted.h"

namespace qv {

RuleList::RuleList(RuleSeam& seam, int32_t& capacity, int32_t& used) : seam_(seam), capacity_(capacity), used_(used) {}

ListLock RuleList::Lock() {
  uint8_t* base = seam_.LockList();
  if (!base) return ListLock::Unlockable;
  records_ = reinterpret_cast<EventRecord*>(base);
  if (!IsClosedEventList(base, capacity_, used_)) {
    seam_.UnlockList();
    records_ = nullptr;
    return ListLock::Malformed;
  }
  endIndex_ = size_t(used_ / 8 - 1);
  return ListLock::Locked;
}

bool RuleList::AppendEvent(const EventRecord& record) {
  // Refused before the copy would pass the capacity, not after.
  if (int64_t(used_) + 8 > int64_t(capacity_)) {
    seam_.FreeList();
    records_ = nullptr;
    gone_ = true;
    return false;
  }
  std::memcpy(reinterpret_cast<uint8_t*>(records_) + used_, &record, sizeof record);
  used_ += 8;
  appended_ = true;
  return true;
}

void RuleList::Close() {
  const size_t count = size_t(used_ / 8);
  // Raised before the sort, so that records appended behind the old end
  // time stay in front of the end record and are not cut off.
  if ((appended_ || lengthened_) && !endKept_) RaiseEndRecord(records_, count, endIndex_);
  if (appended_) SortEvents(records_, count);
  if (deleted_) SqueezeDeleted(records_, used_);
  Unlock();
}

void RuleList::Unlock() {
  seam_.UnlockList();
  records_ = nullptr;
}

}  // namespace qv
