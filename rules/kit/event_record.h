#pragma once
// The 8-byte event record shared by the filter and every rule module, 64-bit
// and 32-bit alike. Byte for byte a contract between separately built
// modules, so fields are reached through explicit little-endian accessors.
#include <cstdint>

namespace qv {

inline constexpr uint8_t kMetaStatus = 0xFF;

// data1 of a record whose status is kMetaStatus.
enum MetaKind : uint8_t {
  MetaEnd = 0xFF,
  MetaMarker = 0xFE,
  MetaTempo = 0xFD,
  MetaDeleted = 0xFC,
};

inline constexpr uint32_t kLatestRecordTime = 0xFFFFFF;

inline constexpr uint8_t kControllerStatus = 0xB0;
inline constexpr uint8_t kModulationController = 1;
inline constexpr uint8_t kPanController = 10;
inline constexpr uint8_t kChannelCount = 16;
inline constexpr uint8_t kProgramStatus = 0xC0;
inline constexpr uint8_t kWheelStatus = 0xE0;

struct EventRecord {
  uint8_t timeBytes[3];
  uint8_t status;  // a note's key below 0x80, else 0xB0/0xC0/0xE0 + channel, or 0xFF
  uint8_t data1;
  uint8_t data2;   // also the low byte of a note's duration
  uint8_t byte6;   // high byte of a note's duration
  uint8_t byte7;   // a note's channel (bits 0-3) and priority (bits 4-7)

  uint32_t time() const { return uint32_t(timeBytes[0]) | uint32_t(timeBytes[1]) << 8 | uint32_t(timeBytes[2]) << 16; }
  // Stored modulo 2^24: a time past kLatestRecordTime would wrap to the
  // start of the part.
  void setTime(uint32_t t) {
    timeBytes[0] = uint8_t(t);
    timeBytes[1] = uint8_t(t >> 8);
    timeBytes[2] = uint8_t(t >> 16);
  }
  uint16_t duration() const { return uint16_t(data2 | byte6 << 8); }
  void setDuration(uint16_t d) {
    data2 = uint8_t(d);
    byte6 = uint8_t(d >> 8);
  }
  uint8_t channel() const { return byte7 & 0x0F; }
  void setChannel(uint8_t c) { byte7 = uint8_t((byte7 & 0xF0) | (c & 0x0F)); }
  uint8_t priority() const { return byte7 >> 4; }
  void setPriority(uint8_t p) { byte7 = uint8_t((byte7 & 0x0F) | (p & 0x0F) << 4); }

  bool isNote() const { return status < 0x80; }
  bool isController() const { return (status & 0xF0) == kControllerStatus; }
  bool isController(uint8_t number) const { return isController() && data1 == number; }
  bool isWheel() const { return (status & 0xF0) == kWheelStatus; }
  bool isMeta(MetaKind kind) const { return status == kMetaStatus && data1 == kind; }
  bool isEnd() const { return isMeta(MetaEnd); }
  bool isDeleted() const { return isMeta(MetaDeleted); }
  // Turns the record into MetaDeleted in place; the other bytes stay.
  void markDeleted() {
    status = kMetaStatus;
    data1 = MetaDeleted;
  }
};

static_assert(sizeof(EventRecord) == 8, "EventRecord is 8 bytes");
static_assert(alignof(EventRecord) == 1, "EventRecord has no alignment inside the list");

// The signed pitch-wheel value the filter and the rules compute with:
// -256..255, 0 = centre. A record carries the bend v * 32 + 0x2000.
inline constexpr int kWheelMin = -256;
inline constexpr int kWheelMax = 255;
int ReadWheelValue(const EventRecord& record);  // always kWheelMin..kWheelMax
void WriteWheelValue(EventRecord& record, int wheelValue);  // clamps; time untouched

// Builders of whole records; the bytes a kind does not use are 0. Inline:
// the rules build records by the hundred thousand.
inline EventRecord MakeNote(uint32_t time, uint8_t key, uint8_t velocity, uint16_t duration, uint8_t channel) {
  EventRecord r{};
  r.setTime(time);
  r.status = key;
  r.data1 = velocity;
  r.setDuration(duration);
  r.byte7 = channel & 0x0F;
  return r;
}

inline EventRecord MakeController(uint32_t time, uint8_t channel, uint8_t number, uint8_t value) {
  EventRecord r{};
  r.setTime(time);
  r.status = uint8_t(kControllerStatus | (channel & 0x0F));
  r.data1 = number;
  r.data2 = value;
  return r;
}

inline EventRecord MakeMeta(uint32_t time, MetaKind kind, uint8_t value) {
  EventRecord r{};
  r.setTime(time);
  r.status = kMetaStatus;
  r.data1 = kind;
  r.data2 = value;
  return r;
}

inline EventRecord MakeWheel(uint32_t time, uint8_t channel, int wheelValue) {
  EventRecord r{};
  r.setTime(time);
  r.status = uint8_t(kWheelStatus | (channel & 0x0F));
  WriteWheelValue(r, wheelValue);
  return r;
}

// The record the filter's builder appends: time, then count payload bytes
// from byte 3 on (2: status, data1; 3: and data2; 5: and both duration
// bytes and byte 7), 0 in the rest.
inline EventRecord MakeFromPayload(uint32_t time, const uint8_t* payload, int32_t count) {
  EventRecord r{};
  r.setTime(time);
  r.status = payload[0];
  r.data1 = payload[1];
  if (count >= 3) r.data2 = payload[2];
  if (count >= 5) {
    r.byte6 = payload[3];
    r.byte7 = payload[4];
  }
  return r;
}

// The host's signed 14-bit bend (-8192..8191) and back.
int WheelValueFromHostBend(int16_t bend);
int16_t HostBendFromWheelValue(int wheelValue);

}  // namespace qv
