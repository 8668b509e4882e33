/*
 * Translates between host event fields, MFX events and packed live-input items without calling the
 * host. MfxEventFromHostFields and PlanHostEvent are the two directions for filter events, and the
 * DataItem pair packs and unpacks a message in one 32-bit word. The state kept between calls is
 * the caller's running-status byte, which PlanHostEvent reads and updates for short messages.
 */
#include "host_event_mapping.h"

#include <cstring>

namespace pontavo {
namespace {

mfx::MfxEvent BlankEvent(int32_t time, int32_t channel, int32_t type) {
  mfx::MfxEvent e;
  std::memset(&e, 0, sizeof e);
  e.time = time;
  e.channel = uint8_t(channel);
  e.type = type;
  return e;
}

bool IsChannelStatus(int32_t status) { return status >= 0x80 && status <= 0xEF; }

}  // namespace

// Builds the event in a local and copies it at the end, so *out is untouched when the result is
// false. The switch compares the whole status, so 0x92, with channel bits in it, is refused.
bool MfxEventFromHostFields(const HostEventFields& host, mfx::MfxEvent* out) {
  mfx::MfxEvent e = BlankEvent(host.time, host.channel, 0);
  switch (host.status) {
    case 0x90:
      e.type = mfx::MfxNote;
      e.note.key = uint8_t(host.data1);
      e.note.velocity = uint8_t(host.data2);
      e.note.releaseVelocity = uint8_t(host.releaseVelocity);
      e.note.duration = host.duration;
      break;
    case 0xA0:
      e.type = mfx::MfxKeyAftertouch;
      e.keyAftertouch.key = uint8_t(host.data1);
      e.keyAftertouch.pressure = uint8_t(host.data2);
      break;
    case 0xB0:
      e.type = mfx::MfxController;
      e.controller.number = uint8_t(host.data1);
      e.controller.value = uint8_t(host.data2);
      break;
    case 0xC0:
      e.type = mfx::MfxPatch;
      e.patch.patch = uint8_t(host.data1);
      e.patch.patchWord = -1;
      break;
    case 0xD0:
      e.type = mfx::MfxChannelPressure;
      e.channelPressure.pressure = uint8_t(host.data1);
      break;
    case 0xE0:
      e.type = mfx::MfxWheel;
      // Joins two 7-bit halves into a bend centred on 0: data2 64 and data1 0 give 0, 0 and 0 give
      // -8192, 127 and 127 give 8191.
      e.wheel.bend = int16_t(((host.data2 & 0x7F) - 64) * 128 + (host.data1 & 0x7F));
      break;
    default:
      return false;
  }
  *out = e;
  return true;
}

mfx::MfxEvent SysexMfxEvent(int32_t time, int32_t channel, mfx::MfxBufferHandle buffer) {
  mfx::MfxEvent e = BlankEvent(time, channel, mfx::MfxSysex);
  e.sysex.buffer = buffer;
  return e;
}

// When the result is None, *fields is not written.
HostForm PlanHostEvent(const mfx::MfxEvent& event, uint8_t* runningStatus, HostEventFields* fields) {
  HostEventFields f;
  f.time = event.time;
  f.channel = event.channel;
  switch (event.type) {
    case mfx::MfxNote:
      f = HostEventFields{kHostNote, event.note.key, event.note.velocity, event.note.duration,
                          event.time, event.channel, event.note.releaseVelocity};
      break;
    case mfx::MfxKeyAftertouch:
      f.status = 0xA0, f.data1 = event.keyAftertouch.key, f.data2 = event.keyAftertouch.pressure;
      break;
    case mfx::MfxController:
      f.status = 0xB0, f.data1 = event.controller.number, f.data2 = event.controller.value;
      break;
    case mfx::MfxPatch:
      f.status = 0xC0, f.data1 = event.patch.patch;
      break;
    case mfx::MfxChannelPressure:
      f.status = 0xD0, f.data1 = event.channelPressure.pressure;
      break;
    case mfx::MfxWheel: {
      // Undoes the centring: bend 0 becomes 8192, which splits into data1 0 and data2 64.
      const int32_t bend = event.wheel.bend + 0x2000;
      f.status = 0xE0, f.data1 = bend & 0x7F, f.data2 = (bend >> 7) & 0x7F;
      break;
    }
    case mfx::MfxSysex:
      *fields = f;
      return HostForm::Sysex;
    case mfx::MfxShortMessage:
      // A first byte below 0x80 is data under the earlier status. After 0x90, the bytes 60 and 100
      // become status 0x90, data1 60 and data2 100, one place up from where they stood.
      if (event.shortMessage.shortStatus >= 0x80) {
        *runningStatus = event.shortMessage.shortStatus;
        f.status = event.shortMessage.shortStatus;
        f.data1 = event.shortMessage.shortData1;
        f.data2 = event.shortMessage.shortData2;
      } else {
        // Data bytes before any status byte have no message to belong to.
        if (*runningStatus == 0) return HostForm::None;
        f.status = *runningStatus;
        f.data1 = event.shortMessage.shortStatus;
        f.data2 = event.shortMessage.shortData1;
      }
      break;
    default:  // 6, 7, 9 to 15 and anything else have no host form
      return HostForm::None;
  }
  *fields = f;
  return HostForm::Created;
}

mfx::MfxDataItem DataItemFromHostFields(const HostEventFields& host) {
  uint32_t status = uint32_t(host.status) & 0xFF;
  if (IsChannelStatus(host.status)) status |= uint32_t(host.channel) & 0x0F;
  mfx::MfxDataItem item;
  item.time = host.time;
  // Status lies in the low byte, then data1, then data2: 0x90 on channel 2 with 60 and 100 packs
  // to 0x643C92.
  item.message = status | ((uint32_t(host.data1) & 0xFF) << 8) | ((uint32_t(host.data2) & 0xFF) << 16);
  return item;
}

HostEventFields HostFieldsFromDataItem(const mfx::MfxDataItem& item, bool* setsChannel) {
  HostEventFields f;
  f.status = int32_t(item.message & 0xFF);
  f.data1 = int32_t((item.message >> 8) & 0xFF);
  f.data2 = int32_t((item.message >> 16) & 0xFF);
  f.time = item.time;
  *setsChannel = IsChannelStatus(f.status);
  // The status byte above keeps its channel bits; here they are also given as the channel, 0x92
  // yielding 2. System messages get 0.
  f.channel = *setsChannel ? (f.status & 0x0F) : 0;
  return f;
}

}  // namespace pontavo
