#pragma once
// Turns the host's events into MFX events and live-input items and back,
// through the host's event calls. It keeps the last status byte of short
// messages across calls until it is destroyed.
#include "host_interfaces.h"
#include "mfx_interfaces.h"

namespace pontavo {

class EventTranslator {
 public:
  explicit EventTranslator(IHostEvents* hostEvents = nullptr) { Bind(hostEvents); }
  ~EventTranslator();
  EventTranslator(const EventTranslator&) = delete;
  EventTranslator& operator=(const EventTranslator&) = delete;

  // Held without a reference; the extension it answers with one.
  void Bind(IHostEvents* hostEvents);
  bool FromHostEvent(mfx::MfxEvent* out, HostEvent hostEvent);
  // Makes the host event of one MFX event into out[0]; count becomes 1.
  bool ToHostEvents(const mfx::MfxEvent& event, HostEvent* out, int32_t* count);
  void DataItemFromHostEvent(mfx::MfxDataItem* out, HostEvent hostEvent);
  HostEvent HostEventFromDataItem(const mfx::MfxDataItem& item);

 private:
  IHostEvents* hostEvents_ = nullptr;
  IHostEventsExt* hostEventsExt_ = nullptr;
  uint8_t runningStatus_ = 0;
};

}  // namespace pontavo
