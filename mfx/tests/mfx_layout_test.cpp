/*
 * Pins the byte layout of events and data items by filling them and comparing their raw memory
 * with expected bytes. Multi-byte values are expected in little-endian order, and an event's
 * payload starts at offset 10.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "mfx_event.h"

namespace mfx {
namespace {

template <typename T>
std::vector<uint8_t> Bytes(const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  return std::vector<uint8_t>(p, p + sizeof value);
}

TEST(MfxLayout, ANoteIsSeventeenPackedBytes) {
  MfxEvent e;
  std::memset(&e, 0, sizeof e);
  e.time = 0x01020304;
  e.port = 5;
  e.channel = 6;
  e.type = MfxNote;
  e.note.key = 60;
  e.note.velocity = 100;
  e.note.releaseVelocity = 64;
  e.note.duration = 70000;  // 0x00011170
  // Time takes bytes 0 to 3, port 4, channel 5, the type starts at 6, and the note fills 10 to 16.
  // The duration 0x00011170 is stored as 70 11 01 00 straight after three single bytes, so
  // alignment padding would break the comparison.
  EXPECT_EQ(Bytes(e), (std::vector<uint8_t>{4, 3, 2, 1, 5, 6, 0, 0, 0, 0, 60, 100, 64, 0x70, 0x11, 0x01, 0}));
}

TEST(MfxLayout, WheelSysexAndShortMessagePayloads) {
  MfxEvent e;
  std::memset(&e, 0, sizeof e);
  e.type = MfxWheel;
  // -8192 is 0xE000 in 16 bits, stored as 00 E0; 8191 below is 0x1FFF, stored as FF 1F.
  e.wheel.bend = -8192;
  EXPECT_EQ(Bytes(e)[6], 5);
  EXPECT_EQ(Bytes(e)[10], 0x00);
  EXPECT_EQ(Bytes(e)[11], 0xE0);
  e.wheel.bend = 8191;
  EXPECT_EQ(Bytes(e)[10], 0xFF);
  EXPECT_EQ(Bytes(e)[11], 0x1F);

  // The payloads share the same bytes, so the event is cleared to keep the wheel's value out of
  // the next check.
  std::memset(&e, 0, sizeof e);
  e.type = MfxSysex;
  e.sysex.buffer = 0xA1B2C3D4;
  const std::vector<uint8_t> sysex = Bytes(e);
  EXPECT_EQ(std::vector<uint8_t>(sysex.begin() + 10, sysex.begin() + 14), (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));

  std::memset(&e, 0, sizeof e);
  e.type = MfxShortMessage;
  e.shortMessage.shortStatus = 0x45;
  e.shortMessage.shortData1 = 0x64;
  e.shortMessage.shortData2 = 0x01;
  EXPECT_EQ(Bytes(e)[6], 16);
  EXPECT_EQ(Bytes(e)[10], 0x45);
  EXPECT_EQ(Bytes(e)[12], 0x01);
}

TEST(MfxLayout, APatchCarriesItsWordAtTwelve) {
  MfxEvent e;
  std::memset(&e, 0, sizeof e);
  e.type = MfxPatch;
  e.patch.patch = 7;
  e.patch.patchWord = -1;
  EXPECT_EQ(Bytes(e)[10], 7);
  EXPECT_EQ(Bytes(e)[12], 0xFF);
  EXPECT_EQ(Bytes(e)[13], 0xFF);
}

TEST(MfxLayout, ADataItemPacksTheShortMessage) {
  // The low byte comes first in memory: 0x00407F90 becomes 90 7F 40 00 after the four bytes of the
  // time.
  MfxDataItem item{100, 0x00407F90};
  EXPECT_EQ(Bytes(item), (std::vector<uint8_t>{100, 0, 0, 0, 0x90, 0x7F, 0x40, 0}));
}

}  // namespace
}  // namespace mfx
