#include "pending_event_list.h"

namespace pontavo {

PendingEventList::~PendingEventList() {
  if (!host_) return;
  for (ValueListIterator it(*this); !it.AtEnd();) host_->Release(*it.Next());
}

bool PendingEventList::Insert(HostEvent event) {
  // A none handle queued would end the next span's drain early.
  if (!host_ || event == 0) return false;
  const int32_t time = host_->TimeOf(event);
  // Events mostly arrive in order: the end is the usual place.
  if (IsEmpty() || host_->TimeOf(*Last()) <= time) return Append(event);
  for (ValueListIterator it(*this); !it.AtEnd();) {
    const HostEvent pending = *it.Next();
    if (host_->TimeOf(pending) > time) return InsertBefore(pending, event);
  }
  return Append(event);
}

HostEvent PendingEventList::TakeBefore(int32_t to) {
  if (!host_) return 0;
  for (ValueListIterator it(*this); !it.AtEnd(); it.Next()) {
    const HostEvent pending = *it.Current();
    const int32_t time = host_->TimeOf(pending);
    if (time > to) break;
    if (time < to) {
      RemoveCurrent(it);
      return pending;
    }
  }
  return 0;
}

}  // namespace pontavo
