#pragma once
// The mapping between the host's events and the MFX records, both ways,
// with the running-status rule: records in, records out. The translator
// reads and makes the host's events around it.
#include <cstdint>

#include "mfx_event.h"

namespace pontavo {

// What the translator reads of, or gives to, one host event. The host's
// status of a channel message is its kind (0x80 to 0xE0) without the channel.
struct HostEventFields {
  int32_t status = 0;
  int32_t data1 = 0;
  int32_t data2 = 0;
  int32_t duration = 0;
  int32_t time = 0;
  int32_t channel = 0;
  int32_t releaseVelocity = 0;
};

inline constexpr int32_t kHostNote = 0x90;
inline constexpr int32_t kHostSysex = 0xF0;

// The MFX event of a host channel message (0x90 to 0xE0); false for every
// other status. Payload bytes the type does not use are 0.
bool MfxEventFromHostFields(const HostEventFields& host, mfx::MfxEvent* out);

// An MFX event for a system-exclusive buffer.
mfx::MfxEvent SysexMfxEvent(int32_t time, int32_t channel, mfx::MfxBufferHandle buffer);

enum class HostForm { None, Created, Sysex };

// How one MFX event becomes a host event: made by the host's create call
// from `fields` (a note also sets its release velocity), made from the
// event's system-exclusive buffer, or refused. `runningStatus` carries the
// last status byte of short messages across calls.
HostForm PlanHostEvent(const mfx::MfxEvent& event, uint8_t* runningStatus, HostEventFields* fields);

// The live-input item of a host event; a channel message's channel goes
// into its status byte.
mfx::MfxDataItem DataItemFromHostFields(const HostEventFields& host);

// The host event of a live-input item; `setsChannel` for channel messages.
HostEventFields HostFieldsFromDataItem(const mfx::MfxDataItem& item, bool* setsChannel);

}  // namespace pontavo
