#pragma once
// The host's events interface as the pending list uses it, held with a
// reference of its own: the copies still pending when a module is closed
// are released through it when the module goes.
#include "host_interfaces.h"
#include "pending_event_list.h"

namespace pontavo {

class PendingHostEvents : public PendingEventHost {
 public:
  PendingHostEvents() = default;
  ~PendingHostEvents() { Bind(nullptr); }
  PendingHostEvents(const PendingHostEvents&) = delete;
  PendingHostEvents& operator=(const PendingHostEvents&) = delete;

  // Lets go of the previous interface; none leaves it unbound.
  void Bind(IHostEvents* hostEvents) {
    if (hostEvents_) hostEvents_->Release();
    hostEvents_ = hostEvents;
    if (hostEvents_) hostEvents_->AddRef();
  }
  bool bound() const { return hostEvents_ != nullptr; }

  int32_t TimeOf(HostEvent event) override { return hostEvents_->GetTime(event); }
  void Release(HostEvent event) override { hostEvents_->ReleaseEvent(event); }

 private:
  IHostEvents* hostEvents_ = nullptr;
};

}  // namespace pontavo
