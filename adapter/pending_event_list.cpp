/*
 * Holds event copies between ReceiveEvent and ProcessSpan, reading their times through the bound
 * host interface. Until one is bound, nothing can be inserted or taken.
 */
#include "pending_event_list.h"

#include <memory>

namespace pontavo {

PendingEventList::~PendingEventList() {
  // The copies can be released only through the host's interface, so this precedes unbinding it.
  if (hostEvents_) {
    for (int32_t i = 0; i < Count(); ++i) hostEvents_->ReleaseEvent(*At(i));
  }
  Clear();
  BindHostEvents(nullptr);
}

void PendingEventList::BindHostEvents(IHostEvents* hostEvents) {
  if (hostEvents_) hostEvents_->Release();
  hostEvents_ = hostEvents;
  if (hostEvents_) hostEvents_->AddRef();
}

bool PendingEventList::Insert(HostEvent event) {
  if (!hostEvents_) return false;
  const int32_t time = hostEvents_->GetTime(event);
  // Events mostly arrive in order: the end is the usual place.
  if (IsEmpty() || hostEvents_->GetTime(*Last()) <= time) return Append(event);
  std::unique_ptr<ValueListIterator> it(NewIterator());
  if (!it) return false;
  while (!it->AtEnd()) {
    const HostEvent pending = *it->Next();
    // With 10, 20, 20 and 30 pending, a new 20 goes in just before 30, behind its equals.
    if (hostEvents_->GetTime(pending) > time) return InsertBefore(pending, event);
  }
  return Append(event);
}

// The caller takes over the returned copy and must release it. With 100, 240 and 480 pending and
// `to` 480, successive calls give 100, 240 and then 0.
HostEvent PendingEventList::TakeBefore(int32_t to) {
  if (!hostEvents_) return 0;
  for (int32_t index = 0; index < Count(); ++index) {
    const HostEvent pending = *At(index);
    const int32_t time = hostEvents_->GetTime(pending);
    if (time > to) break;
    if (time < to) {
      RemoveAt(index);
      return pending;
    }
  }
  return 0;
}

}  // namespace pontavo
