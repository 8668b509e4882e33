/*
 * Translates host events into record payloads, and records back into host events. MapInputEvent
 * lets EntersEventList decide whether an event becomes a record and then picks the mapper by type;
 * a refused event keeps the default PassThrough kind. The payloads hold neither the input port nor
 * the marker channel, so the input side stores both in the caller's variables and MapOutputRecord
 * takes them as arguments.
 */
#include "event_mapping.h"

#include <algorithm>

namespace qv {
namespace {

constexpr int64_t kLatestListTime = 0xFFFFFF;
constexpr int32_t kLongestDuration = 0xFFFF;
constexpr uint8_t kMarkerOnValue = 94;
constexpr uint8_t kMarkerOffValue = 32;
constexpr uint8_t kReleaseVelocity = 64;

// A note key, a channel above 15 or a negative length would turn into
// another kind of record, and a controller number of 0x80 or more would sort
// as a meta record (after the end record, where it would be lost); such an
// event stays the host's.
bool BecomesNoteRecord(const mfx::MfxEvent& e) {
  return e.type == mfx::MfxNote && e.note.key < 0x80 && e.channel < kChannelCount && e.note.duration >= 0;
}

int64_t LatestTimeOf(const mfx::MfxEvent& e) {
  return BecomesNoteRecord(e) ? int64_t(e.time) + e.note.duration : int64_t(e.time);
}

MappedInput Record(InputKind kind, std::initializer_list<uint8_t> payload) {
  MappedInput m;
  m.kind = kind;
  std::copy(payload.begin(), payload.end(), m.payload);
  m.payloadCount = int32_t(payload.size());
  return m;
}

MappedInput MapNote(const mfx::MfxEvent& e, uint8_t& inputPort) {
  inputPort = e.port;
  // A longer note keeps the longest length a record holds rather than the
  // wrapped low bits; the end record still counts its full length.
  const int32_t length = e.note.duration;
  const auto duration = uint16_t(std::min(length, kLongestDuration));
  // The length goes low byte first: 300 is 0x012C and is stored as 0x2C, 0x01.
  return Record(InputKind::Note, {e.note.key, e.note.velocity, uint8_t(duration), uint8_t(duration >> 8), e.channel});
}

MappedInput MapController(const mfx::MfxEvent& e, uint8_t markerController, uint8_t& markerChannel) {
  if (e.controller.number == markerController) {
    markerChannel = e.channel;
    return Record(InputKind::Marker, {kMetaStatus, MetaMarker, uint8_t(e.controller.value >= 64 ? 1 : 0)});
  }
  return Record(InputKind::Controller,
                {uint8_t(kControllerStatus | e.channel), e.controller.number, e.controller.value});
}

MappedInput MapWheel(const mfx::MfxEvent& e) {
  // Time 0 is only a filler: the status and the two data bytes are all that is copied from this
  // record.
  const EventRecord wheel = MakeWheel(0, e.channel, WheelValueFromHostBend(e.wheel.bend));
  return Record(InputKind::Wheel, {wheel.status, wheel.data1, wheel.data2});
}

}  // namespace

bool EntersEventList(const mfx::MfxEvent& event) {
  if (event.type == mfx::MfxNote) return BecomesNoteRecord(event);
  if (event.channel >= kChannelCount) return false;
  return (event.type == mfx::MfxController && event.controller.number < 0x80) || event.type == mfx::MfxWheel;
}

MappedInput MapInputEvent(const mfx::MfxEvent& event, uint8_t markerController, uint8_t& inputPort,
                          uint8_t& markerChannel) {
  MappedInput mapped;
  if (EntersEventList(event)) {
    if (event.type == mfx::MfxNote)
      mapped = MapNote(event, inputPort);
    else if (event.type == mfx::MfxController)
      mapped = MapController(event, markerController, markerChannel);
    else
      mapped = MapWheel(event);
  }
  // Set after the mapping, because the mappers return a fresh MappedInput whose latestTime is 0.
  // Passed-through events get their time here too.
  mapped.latestTime = LatestTimeOf(event);
  return mapped;
}

bool EventFitsEventList(const mfx::MfxEvent& event) {
  // A note counts with its full length, not the shortened one: at time 0xFFFFFF a length of 0 fits
  // and a length of 1 does not.
  return event.time >= 0 && LatestTimeOf(event) <= kLatestListTime;
}

std::optional<mfx::MfxEvent> MapOutputRecord(const EventRecord& record, uint8_t inputPort, uint8_t markerChannel,
                                             uint8_t markerController) {
  mfx::MfxEvent e{};
  e.time = int32_t(record.time());
  e.port = inputPort;
  if (record.isNote()) {
    e.type = mfx::MfxNote;
    e.channel = record.channel();
    e.note.key = record.status;
    e.note.velocity = record.data1;
    e.note.releaseVelocity = kReleaseVelocity;
    e.note.duration = record.duration();
  } else if (record.isWheel()) {
    e.type = mfx::MfxWheel;
    e.channel = record.status & 0x0F;
    e.wheel.bend = HostBendFromWheelValue(ReadWheelValue(record));
  } else if (record.isMeta(MetaMarker)) {
    e.type = mfx::MfxController;
    e.channel = markerChannel;
    e.controller.number = markerController;
    // The two values lie on either side of the threshold of 64 in MapController, so a marker that
    // is sent out and read in again keeps its state.
    e.controller.value = record.data2 != 0 ? kMarkerOnValue : kMarkerOffValue;
  } else if (record.status > 0x80 && record.status < kMetaStatus) {
    // The high half of the status is not looked at here, so wheel records have to be recognised
    // before this branch.
    e.type = mfx::MfxController;
    e.channel = record.status & 0x0F;
    e.controller.number = record.data1;
    e.controller.value = record.data2;
  } else {
    return std::nullopt;
  }
  return e;
}

}  // namespace qv
