#pragma once
// The host's non-live events a module copied, kept in ascending order of
// their host time until the span that covers them. The list owns the
// copies: it reads their times and releases them through the host. No
// operation walks the list more than twice.
#include "host_event.h"
#include "value_list.h"

namespace pontavo {

// What the pending list asks of the host's events.
class PendingEventHost {
 public:
  virtual int32_t TimeOf(HostEvent event) = 0;
  virtual void Release(HostEvent event) = 0;

 protected:
  ~PendingEventHost() = default;
};

class PendingEventList : public ValueList {
 public:
  PendingEventList() = default;
  // Releases every copy still pending.
  ~PendingEventList() override;

  // Without a host nothing is inserted or taken.
  void Bind(PendingEventHost* host) { host_ = host; }
  // After the last pending event not later than it; equal times keep their
  // order of arrival. False without a host or room, and for the none handle.
  bool Insert(HostEvent event);
  // The first pending event earlier than `to`, removed; events at exactly
  // `to` stay. None when there is none.
  HostEvent TakeBefore(int32_t to);

 private:
  PendingEventHost* host_ = nullptr;
};

}  // namespace pontavo
