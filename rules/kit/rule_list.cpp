#include "rule_list.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "event_list_tidying.h"
#include "event_order.h"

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
  appendStart_ = appendedSorted_ = endIndex_ + 1;
  return ListLock::Locked;
}

int32_t DoubledCapacity(int32_t capacity) {
  const int64_t doubled = 2 * int64_t(capacity);
  return doubled > INT32_MAX ? 0 : int32_t(doubled);
}

bool RuleList::AppendEvent(const EventRecord& record) {
  // Refused before the copy would pass the capacity, not after.
  if (int64_t(used_) + 8 > int64_t(capacity_) && !Grow()) {
    records_ = nullptr;
    gone_ = true;
    return false;
  }
  std::memcpy(reinterpret_cast<uint8_t*>(records_) + used_, &record, sizeof record);
  used_ += 8;
  unsorted_ = true;
  return true;
}

// false: the list is gone.
bool RuleList::Grow() {
  const int32_t doubled = growsWhenFull_ ? DoubledCapacity(capacity_) : 0;
  if (int64_t(doubled) < int64_t(used_) + 8) {
    seam_.FreeList();
    return false;
  }
  uint8_t* base = seam_.GrowList(size_t(doubled), capacity_);
  if (!base) return false;
  records_ = reinterpret_cast<EventRecord*>(base);
  return true;
}

namespace {

bool Earlier(const EventRecord& a, const EventRecord& b) { return CompareEvents(&a, &b) < 0; }

}  // namespace

void RuleList::SortNow() {
  if (!unsorted_) return;
  const size_t count = size_t(used_ / 8);
  // Raised before the sort, so that records appended behind the old end
  // time stay in front of the end record and are not cut off.
  if (!endKept_) RaiseEndRecord(records_, count, endIndex_);
  Sort(records_, count);
  endIndex_ = count - 1;
  appendStart_ = appendedSorted_ = count;
  unsorted_ = false;
}

void RuleList::SortAppended() {
  EventRecord* const first = records_ + appendStart_;
  EventRecord* const sorted = records_ + appendedSorted_;
  EventRecord* const last = records_ + used_ / 8;
  if (sorted == last) return;
  // Only the sorted records later than the earliest new one need to move;
  // equal ones stay in front, as a stable sort of all of them keeps them.
  const EventRecord& earliest = *std::min_element(sorted, last, Earlier);
  EventRecord* const from = std::upper_bound(first, sorted, earliest, Earlier);
  Sort(from, size_t(last - from));
  appendedSorted_ = size_t(last - records_);
}

void RuleList::CompactAppended(size_t from) {
  from = std::max(from, appendStart_);
  EventRecord* cursor = records_ + used_ / 8;
  EventRecord* sortedEnd = records_ + appendedSorted_;
  CompactDeleted(records_ + from, cursor, used_, sortedEnd);
  appendedSorted_ = size_t(sortedEnd - records_);
}

void RuleList::Close() {
  // Raised before the sort, as in SortNow.
  if ((unsorted_ || lengthened_) && !endKept_) RaiseEndRecord(records_, size_t(used_ / 8), endIndex_);
  if (unsorted_) Sort(records_, size_t(used_ / 8));
  if (deleted_) SqueezeDeleted(records_, used_);
  Unlock();
}

// The sort's scratch is a work buffer of this call; without one the sort
// falls back to one that needs none, so sorting never fails.
void RuleList::Sort(EventRecord* first, size_t count) {
  const size_t records = SortScratchRecords(count);
  void* scratch = records ? seam_.AllocateWork(records * sizeof(EventRecord)) : nullptr;
  SortEvents(first, count, static_cast<EventRecord*>(scratch));
  if (scratch) seam_.FreeWork(scratch);
}

void RuleList::Unlock() {
  seam_.UnlockList();
  records_ = nullptr;
}

}  // namespace qv
