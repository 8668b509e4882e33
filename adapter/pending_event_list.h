#pragma once
// The host's non-live events a module copied, kept in ascending order of
// their host time until the span that covers them. The list owns the
// copies and holds its own reference on the host's events interface.
#include "host_interfaces.h"
#include "value_list.h"

namespace pontavo {

class PendingEventList : public ValueList {
 public:
  PendingEventList() = default;
  ~PendingEventList() override;

  void BindHostEvents(IHostEvents* hostEvents);
  // After the last pending event not later than it; equal times keep
  // their order of arrival. False without host events or room.
  bool Insert(HostEvent event);
  // The first pending event earlier than `to`, removed; events at exactly
  // `to` stay. None when there is none.
  HostEvent TakeBefore(int32_t to);

 private:
  IHostEvents* hostEvents_ = nullptr;
};

}  // namespace pontavo
