/*
 * Builds events by value: each typed builder takes a cleared event with its common fields from
 * HostEvent, then fills in its own payload. Because unused bytes are always 0, two events built
 * from equal arguments also pass SameEvent's byte comparison.
 */
#pragma once
// Host events for tests, with every payload byte a type does not define 0.
// Pure: natively built tests use them too.
#include <cstdint>
#include <cstring>

#include "mfx_event.h"

namespace qvtest {

inline mfx::MfxEvent HostEvent(int32_t type, int32_t time, uint8_t channel, uint8_t port = 0) {
  mfx::MfxEvent e;
  std::memset(&e, 0, sizeof e);
  e.time = time;
  e.port = port;
  e.channel = channel;
  e.type = type;
  return e;
}

// Values are stored unchecked, so a velocity of 0 or a negative duration reaches the code under
// test as given.
inline mfx::MfxEvent NoteEvent(int32_t time, uint8_t channel, uint8_t key, uint8_t velocity, int32_t duration,
                               uint8_t port = 0) {
  mfx::MfxEvent e = HostEvent(mfx::MfxNote, time, channel, port);
  e.note.key = key;
  e.note.velocity = velocity;
  e.note.duration = duration;
  return e;
}

inline mfx::MfxEvent ControllerEvent(int32_t time, uint8_t channel, uint8_t number, uint8_t value,
                                     uint8_t port = 0) {
  mfx::MfxEvent e = HostEvent(mfx::MfxController, time, channel, port);
  e.controller.number = number;
  e.controller.value = value;
  return e;
}

inline mfx::MfxEvent WheelEvent(int32_t time, uint8_t channel, int16_t bend, uint8_t port = 0) {
  mfx::MfxEvent e = HostEvent(mfx::MfxWheel, time, channel, port);
  e.wheel.bend = bend;
  return e;
}

// The channel stays 0. Only the handle is stored, so SameEvent tells two buffers apart by handle,
// even if their bytes are equal.
inline mfx::MfxEvent SysexEvent(int32_t time, mfx::MfxBufferHandle buffer, uint8_t port = 0) {
  mfx::MfxEvent e = HostEvent(mfx::MfxSysex, time, 0, port);
  e.sysex.buffer = buffer;
  return e;
}

// All 17 bytes.
inline bool SameEvent(const mfx::MfxEvent& a, const mfx::MfxEvent& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace qvtest
