#pragma once
// The records exchanged through the MFX queues. Plain layouts, no platform
// headers, so that the conversions that use them stay testable natively.
#include <cstddef>
#include <cstdint>

namespace mfx {

enum MfxEventType : int32_t {
  MfxNote = 0,
  MfxKeyAftertouch = 1,
  MfxController = 2,
  MfxPatch = 3,
  MfxChannelPressure = 4,
  MfxWheel = 5,
  MfxSysex = 8,
  MfxShortMessage = 16,
};

// A handle made by the host's buffer factory; only that factory reads it.
using MfxBufferHandle = uint32_t;

#pragma pack(push, 1)
struct MfxEvent {
  int32_t time;
  uint8_t port;
  uint8_t channel;
  int32_t type;  // MfxEventType
  union {
    struct {
      uint8_t key;
      uint8_t velocity;
      uint8_t releaseVelocity;
      int32_t duration;
    } note;
    struct {
      uint8_t key;
      uint8_t pressure;
    } keyAftertouch;
    struct {
      uint8_t number;
      uint8_t value;
    } controller;
    struct {
      uint8_t patch;
      uint8_t patchByte;
      int16_t patchWord;
    } patch;
    struct {
      uint8_t unused;
      uint8_t pressure;
    } channelPressure;
    struct {
      int16_t bend;  // -8192..8191, 0 = centre
    } wheel;
    struct {
      MfxBufferHandle buffer;
    } sysex;
    struct {
      uint8_t shortStatus;
      uint8_t shortData1;
      uint8_t shortData2;
    } shortMessage;
    uint8_t payload[7];
  };
};

struct MfxDataItem {
  int32_t time;
  uint32_t message;  // status bits 0-7, data1 bits 8-15, data2 bits 16-23
};
#pragma pack(pop)

static_assert(sizeof(MfxEvent) == 17, "MfxEvent is 17 packed bytes");
static_assert(offsetof(MfxEvent, port) == 4 && offsetof(MfxEvent, channel) == 5, "MfxEvent header");
static_assert(offsetof(MfxEvent, type) == 6, "MfxEvent type is unaligned at 6");
static_assert(offsetof(MfxEvent, note) == 10, "MfxEvent payload at 10");
static_assert(offsetof(MfxEvent, note.releaseVelocity) == 12, "note release velocity at 12");
static_assert(offsetof(MfxEvent, note.duration) == 13, "note duration is unaligned at 13");
static_assert(offsetof(MfxEvent, patch.patchWord) == 12, "patch word at 12");
static_assert(offsetof(MfxEvent, channelPressure.pressure) == 11, "channel pressure at 11");
static_assert(offsetof(MfxEvent, shortMessage.shortData2) == 12, "short message data2 at 12");
static_assert(sizeof(MfxDataItem) == 8 && offsetof(MfxDataItem, message) == 4, "MfxDataItem is 8 bytes");

}  // namespace mfx
