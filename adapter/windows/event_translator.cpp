/*
 * Converts events both ways between the host's event interface and MFX structures, once Bind has
 * supplied that interface. Ordinary events pass through HostEventFields and the mapping functions;
 * sysex bytes travel in buffers of the shared SysexBufferFactory, with the MFX event carrying the
 * handle. ToHostEvents keeps runningStatus_ between calls, so one call's plan can depend on
 * earlier ones.
 */
#include "event_translator.h"

#include <cstring>

#include "host_event_mapping.h"
#include "host_identifiers.h"
#include "sysex_buffer_factory.h"

namespace pontavo {

EventTranslator::~EventTranslator() {
  if (hostEventsExt_) hostEventsExt_->Release();
}

// Rebinding drops the reference to the old extension, and null unbinds. hostEvents itself gets no
// AddRef, so it must outlive the binding. Without the extension, sysex events from the host are
// refused while the others still convert.
void EventTranslator::Bind(IHostEvents* hostEvents) {
  if (hostEventsExt_) hostEventsExt_->Release();
  hostEventsExt_ = nullptr;
  hostEvents_ = hostEvents;
  if (hostEvents && FAILED(hostEvents->QueryInterface(AsIid(kIidHostEventsExt), reinterpret_cast<void**>(&hostEventsExt_))))
    hostEventsExt_ = nullptr;
}

bool EventTranslator::FromHostEvent(mfx::MfxEvent* out, HostEvent hostEvent) {
  if (!hostEvents_) return false;
  HostEventFields fields;
  fields.time = hostEvents_->GetTime(hostEvent);
  fields.channel = hostEvents_->GetChannel(hostEvent) & 0xFF;
  fields.status = hostEvents_->GetStatus(hostEvent);
  if (fields.status == kHostSysex) {
    if (!hostEventsExt_) return false;
    const int32_t length = hostEventsExt_->GetSysexLength(hostEvent);
    const uint8_t* bytes = hostEventsExt_->GetSysexBytes(hostEvent);
    if (length <= 0 || !bytes) return false;
    SysexBufferFactory& factory = SysexBufferFactory::Instance();
    mfx::MfxBufferHandle buffer = 0;
    void* data = nullptr;
    int32_t size = 0;
    if (factory.Create(length, &buffer) != S_OK || factory.GetPointer(buffer, &data, &size) != S_OK) return false;
    // The buffer was created with length bytes, so the copy fits; it is not freed here, as its
    // handle leaves in the event.
    std::memcpy(data, bytes, size_t(length));
    *out = SysexMfxEvent(fields.time, fields.channel, buffer);
    return true;
  }
  // The status is compared without channel bits: 0x90 to 0xE0 pass, while 0x80 and 0xF1 are
  // refused.
  if (fields.status < 0x90 || fields.status > 0xE0) return false;
  fields.data1 = hostEvents_->GetData1(hostEvent);
  // Program change and channel pressure carry a single data byte, so data2 keeps its default.
  if (fields.status != 0xC0 && fields.status != 0xD0) fields.data2 = hostEvents_->GetData2(hostEvent);
  if (fields.status == kHostNote) {
    fields.releaseVelocity = hostEvents_->GetReleaseVelocity(hostEvent);
    fields.duration = hostEvents_->GetDuration(hostEvent);
  }
  return MfxEventFromHostFields(fields, out);
}

// The count is 1 even on failure, so the return value alone tells whether out[0] was written.
bool EventTranslator::ToHostEvents(const mfx::MfxEvent& event, HostEvent* out, int32_t* count) {
  *count = 1;
  if (!hostEvents_) return false;
  HostEventFields fields;
  HostEvent made = 0;
  switch (PlanHostEvent(event, &runningStatus_, &fields)) {
    case HostForm::None:
      return false;
    case HostForm::Sysex: {
      void* data = nullptr;
      int32_t size = 0;
      if (SysexBufferFactory::Instance().GetPointer(event.sysex.buffer, &data, &size) != S_OK) return false;
      made = hostEvents_->NewSysexEvent(static_cast<const uint8_t*>(data), size);
      break;
    }
    case HostForm::Created:
      made = hostEvents_->NewEvent(fields.status, fields.data1, fields.data2, fields.duration);
      if (fields.status == kHostNote) hostEvents_->SetReleaseVelocity(made, fields.releaseVelocity);
      break;
  }
  out[0] = made;
  // Runs for sysex and created events alike, so PlanHostEvent has to fill time and channel for
  // both.
  hostEvents_->SetTime(made, fields.time);
  hostEvents_->SetChannel(made, fields.channel);
  return true;
}

void EventTranslator::DataItemFromHostEvent(mfx::MfxDataItem* out, HostEvent hostEvent) {
  HostEventFields fields;
  fields.time = hostEvents_->GetTime(hostEvent);
  fields.status = hostEvents_->GetStatus(hostEvent);
  // Just channel messages, 0x80 to 0xEF, have a channel to read; for other statuses the field
  // keeps its default.
  if (fields.status >= 0x80 && fields.status <= 0xEF) fields.channel = hostEvents_->GetChannel(hostEvent);
  fields.data1 = hostEvents_->GetData1(hostEvent);
  fields.data2 = hostEvents_->GetData2(hostEvent);
  *out = DataItemFromHostFields(fields);
}

// Needs a bound host interface. The mapping decides whether the item has a channel to set, and the
// event is made with duration 0.
HostEvent EventTranslator::HostEventFromDataItem(const mfx::MfxDataItem& item) {
  bool setsChannel = false;
  const HostEventFields fields = HostFieldsFromDataItem(item, &setsChannel);
  const HostEvent made = hostEvents_->NewEvent(fields.status, fields.data1, fields.data2, 0);
  if (setsChannel) hostEvents_->SetChannel(made, fields.channel);
  hostEvents_->SetTime(made, fields.time);
  return made;
}

}  // namespace pontavo
