#pragma once
// The two ways between the host's events and the event list's records.
#include <cstdint>
#include <optional>

#include "event_record.h"
#include "mfx_event.h"

namespace qv {

enum class InputKind { Note, Controller, Marker, Wheel, PassThrough };

// What one host event adds to the list: the payload that AddEventRecord
// appends at the event's time, or nothing when the event goes straight to
// the output unchanged.
struct MappedInput {
  InputKind kind = InputKind::PassThrough;
  uint8_t payload[5] = {};
  int32_t payloadCount = 0;  // 5 for a note, 3 for the other records, 0 when passed through
  // The latest time the event brings into the list: its own time, for a
  // note record its end. Wide, so that no sum wraps.
  int64_t latestTime = 0;
};

// Maps one input event. A note sets inputPort, a marker controller sets
// markerChannel; events the list cannot represent pass through.
MappedInput MapInputEvent(const mfx::MfxEvent& event, uint8_t markerController, uint8_t& inputPort,
                          uint8_t& markerChannel);

// Whether the event becomes a record of the list. Every other event goes to
// the output unchanged as soon as it is read: the types the list does not
// hold and notes, controllers and wheel events it cannot represent (a key of
// 0x80 or more, a channel above 15, a negative length).
bool EntersEventList(const mfx::MfxEvent& event);

// Whether every time the event brings into the list fits the list's 24-bit
// times. A span holding an event that does not fit passes through whole:
// otherwise its records, or the end record, would wrap.
bool EventFitsEventList(const mfx::MfxEvent& event);

// The host event a record leaves as, or nothing for records the host never
// sees (tempo, deleted, end and other meta records, status 0x80).
std::optional<mfx::MfxEvent> MapOutputRecord(const EventRecord& record, uint8_t inputPort, uint8_t markerChannel,
                                             uint8_t markerController);

}  // namespace qv
