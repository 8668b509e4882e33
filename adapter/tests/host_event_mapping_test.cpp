/*
 * Checks the conversions between the host's event fields and MFX events, in both directions. The
 * host keeps status, data bytes and channel in separate fields, MFX has one form per event type,
 * and live input packs a message into a single 32-bit word. PlanHostEvent also keeps a running
 * status, which the caller owns and passes from one event to the next. The last test covers the
 * instrument name texts and how they are cut to a buffer.
 */
#include <gtest/gtest.h>

#include "host_event_mapping.h"
#include "instrument_name_text.h"
#include "mfx_event_builders.h"

namespace pontavo {
namespace {

// The defaults let a row name only the fields it needs; duration, time, channel and release
// velocity follow in that order.
HostEventFields Host(int32_t status, int32_t data1, int32_t data2, int32_t duration = 0, int32_t time = 0,
                     int32_t channel = 0, int32_t releaseVelocity = 0) {
  return HostEventFields{status, data1, data2, duration, time, channel, releaseVelocity};
}

mfx::MfxEvent Patch(int32_t time, uint8_t channel, uint8_t program) {
  mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxPatch, time, channel);
  e.patch.patch = program;
  // A host program change supplies only the program, so the conversion must leave -1 in this
  // field.
  e.patch.patchWord = -1;
  return e;
}

mfx::MfxEvent Pressure(int32_t time, uint8_t channel, uint8_t pressure) {
  mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxChannelPressure, time, channel);
  e.channelPressure.pressure = pressure;
  return e;
}

mfx::MfxEvent Aftertouch(int32_t time, uint8_t channel, uint8_t key, uint8_t pressure) {
  mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxKeyAftertouch, time, channel);
  e.keyAftertouch.key = key;
  e.keyAftertouch.pressure = pressure;
  return e;
}

mfx::MfxEvent Short(uint8_t status, uint8_t data1, uint8_t data2) {
  // Channel 5 is deliberately unlike the channel bits of the statuses passed in: 0xB3 must reach
  // the host unchanged with channel 5 beside it.
  mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxShortMessage, 40, 5);
  e.shortMessage.shortStatus = status;
  e.shortMessage.shortData1 = data1;
  e.shortMessage.shortData2 = data2;
  return e;
}

mfx::MfxEvent NoteWithRelease() {
  mfx::MfxEvent e = qvtest::NoteEvent(480, 9, 60, 100, 240);
  e.note.releaseVelocity = 33;
  return e;
}

// The wheel value is data2 * 128 + data1 - 8192: 0 and 64 give 0, 127 and 127 give 8191, and 0 and
// 0 give -8192. The 55 in the program and pressure rows is a second data byte that those events
// ignore.
TEST(HostToMfx, OneRowPerHostStatus) {
  const struct {
    HostEventFields host;
    mfx::MfxEvent expected;
  } rows[] = {
      {Host(0x90, 60, 100, 240, 480, 9, 33), NoteWithRelease()},
      {Host(0xA0, 61, 70, 0, 5, 1), Aftertouch(5, 1, 61, 70)},
      {Host(0xB0, 7, 99, 0, 6, 2), qvtest::ControllerEvent(6, 2, 7, 99)},
      {Host(0xC0, 12, 55, 0, 7, 3), Patch(7, 3, 12)},
      {Host(0xD0, 90, 55, 0, 8, 4), Pressure(8, 4, 90)},
      {Host(0xE0, 0, 64, 0, 9, 5), qvtest::WheelEvent(9, 5, 0)},
      {Host(0xE0, 127, 127, 0, 9, 5), qvtest::WheelEvent(9, 5, 8191)},
      {Host(0xE0, 0, 0, 0, 9, 5), qvtest::WheelEvent(9, 5, -8192)},
  };
  for (const auto& row : rows) {
    mfx::MfxEvent out;
    ASSERT_TRUE(MfxEventFromHostFields(row.host, &out)) << row.host.status;
    EXPECT_TRUE(qvtest::SameEvent(out, row.expected)) << row.host.status << " " << row.host.data1;
  }
}

TEST(HostToMfx, StatusesWithoutAnMfxFormAreRefused) {
  // 0x95 is refused because the host's status must come without channel bits; a note on channel 5
  // would be 0x90 with the channel in its own field.
  for (int32_t status : {0x80, 0xF0, 0xFF, 0x00, 0x95}) {
    mfx::MfxEvent out = qvtest::NoteEvent(1, 1, 1, 1, 1);
    const mfx::MfxEvent before = out;
    EXPECT_FALSE(MfxEventFromHostFields(Host(status, 1, 2), &out)) << status;
    // A refusal must leave the caller's event as it was.
    EXPECT_TRUE(qvtest::SameEvent(out, before));
  }
}

// The reverse of the table above, with the same wheel arithmetic: 0 + 8192 = 8192, which splits
// into data1 0 and data2 64. Program and pressure get 0 as their second data byte.
TEST(MfxToHost, OneRowPerType) {
  const struct {
    mfx::MfxEvent event;
    HostEventFields expected;
  } rows[] = {
      {NoteWithRelease(), Host(0x90, 60, 100, 240, 480, 9, 33)},
      {Aftertouch(5, 1, 61, 70), Host(0xA0, 61, 70, 0, 5, 1)},
      {qvtest::ControllerEvent(6, 2, 7, 99), Host(0xB0, 7, 99, 0, 6, 2)},
      {Patch(7, 3, 12), Host(0xC0, 12, 0, 0, 7, 3)},
      {Pressure(8, 4, 90), Host(0xD0, 90, 0, 0, 8, 4)},
      {qvtest::WheelEvent(9, 5, 0), Host(0xE0, 0, 64, 0, 9, 5)},
      {qvtest::WheelEvent(9, 5, -8192), Host(0xE0, 0, 0, 0, 9, 5)},
      {qvtest::WheelEvent(9, 5, 8191), Host(0xE0, 127, 127, 0, 9, 5)},
      {Short(0xB3, 1, 2), Host(0xB3, 1, 2, 0, 40, 5)},
  };
  for (const auto& row : rows) {
    // Reset for each row, so no row can borrow a status from the one before.
    uint8_t running = 0;
    HostEventFields out;
    ASSERT_EQ(PlanHostEvent(row.event, &running, &out), HostForm::Created) << row.event.type;
    EXPECT_EQ(out.status, row.expected.status);
    EXPECT_EQ(out.data1, row.expected.data1) << row.event.type;
    EXPECT_EQ(out.data2, row.expected.data2) << row.event.type;
    EXPECT_EQ(out.duration, row.expected.duration);
    EXPECT_EQ(out.time, row.expected.time);
    EXPECT_EQ(out.channel, row.expected.channel);
    EXPECT_EQ(out.releaseVelocity, row.expected.releaseVelocity);
  }
}

TEST(MfxToHost, TypesWithoutAHostFormAreRefused) {
  for (int32_t type : {6, 7, 9, 10, 11, 12, 13, 14, 15, 17, -1}) {
    // A valid running status is supplied to show that it does not give these types a host form.
    uint8_t running = 0x90;
    HostEventFields out;
    EXPECT_EQ(PlanHostEvent(qvtest::HostEvent(type, 1, 1), &running, &out), HostForm::None) << type;
  }
  uint8_t running = 0;
  HostEventFields out;
  EXPECT_EQ(PlanHostEvent(qvtest::SysexEvent(3, 0x1234), &running, &out), HostForm::Sysex);
  // Sysex is reported as a form of its own, but its time is filled in all the same.
  EXPECT_EQ(out.time, 3);
}

TEST(MfxToHost, RunningStatusCarriesAcrossCalls) {
  uint8_t running = 0;
  HostEventFields out;
  // Data bytes before any status byte belong to no message.
  EXPECT_EQ(PlanHostEvent(Short(62, 80, 0), &running, &out), HostForm::None);
  ASSERT_EQ(PlanHostEvent(Short(0x92, 60, 100), &running, &out), HostForm::Created);
  EXPECT_EQ(running, 0x92);
  EXPECT_EQ(out.status, 0x92);
  // 62 is below 0x80 and so is no status byte. The bytes move up by one: the remembered 0x92
  // becomes the status, 62 the first data byte and 80 the second.
  ASSERT_EQ(PlanHostEvent(Short(62, 80, 0), &running, &out), HostForm::Created);
  EXPECT_EQ(out.status, 0x92);
  EXPECT_EQ(out.data1, 62);
  EXPECT_EQ(out.data2, 80);
  ASSERT_EQ(PlanHostEvent(Short(0x45, 90, 0), &running, &out), HostForm::Created);
  EXPECT_EQ(out.status, 0x92);
  // 0x45 is likewise a data byte, and the status still holds after a message that only used it.
  EXPECT_EQ(out.data1, 0x45);
}

TEST(LiveInput, ANoteOnOnChannel3IsItemBytes933C6400AndBack) {
  const mfx::MfxDataItem item = DataItemFromHostFields(Host(0x90, 60, 100, 0, 77, 3));
  EXPECT_EQ(item.time, 77);
  // The status is in the lowest byte, 0x90 combined with channel 3 to 0x93, followed by 60 as 0x3C
  // and 100 as 0x64.
  EXPECT_EQ(item.message, 0x00643C93u);
  bool setsChannel = false;
  const HostEventFields back = HostFieldsFromDataItem(item, &setsChannel);
  // The channel bits stay in the status on the way back, so the round trip does not restore 0x90.
  EXPECT_EQ(back.status, 0x93);
  EXPECT_EQ(back.data1, 60);
  EXPECT_EQ(back.data2, 100);
  EXPECT_EQ(back.time, 77);
  EXPECT_TRUE(setsChannel);
  EXPECT_EQ(back.channel, 3);
}

TEST(LiveInput, ASystemMessageKeepsItsStatusAndSetsNoChannel) {
  // Channel 6 must not be merged in: combined with 0xF8 it would give 0xFE, a different message.
  EXPECT_EQ(DataItemFromHostFields(Host(0xF8, 0, 0, 0, 1, 6)).message, 0xF8u);
  // Starts true so that the check proves the function wrote false.
  bool setsChannel = true;
  HostFieldsFromDataItem(mfx::MfxDataItem{1, 0xF8}, &setsChannel);
  EXPECT_FALSE(setsChannel);
}

// Kind 1 puts "CC " before the number, while kinds 0 and 2 give the number alone. The length
// includes the terminator, so 4 leaves room for "CC " and 2 for a single digit.
TEST(InstrumentNameText, NamesAreCutToTheBuffer) {
  const struct {
    int32_t kind, index, length;
    const char* expected;
  } rows[] = {{1, 7, 4, "CC "}, {1, 7, 16, "CC 7"}, {0, -5, 16, "-5"}, {2, 127, 16, "127"}, {0, 42, 2, "4"}};
  for (const auto& row : rows) {
    char buffer[16];
    // The filling contains no zero byte, so a missing terminator would show in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    FormatInstrumentName(row.kind, row.index, buffer, row.length);
    EXPECT_STREQ(buffer, row.expected);
  }
  char title[8] = "xxxxxxx";
  // Length 1 has room for the terminator only.
  CopyTruncated(InstrumentNameTitle(), title, 1);
  EXPECT_STREQ(title, "");
  CopyTruncated(InstrumentNameTitle(), title, 8);
  EXPECT_STREQ(title, "0..127");
  CopyTruncated("abc", title, 0);  // writes nothing
  EXPECT_STREQ(title, "0..127");
  // A null destination must be ignored; reaching the end of the test is the check.
  CopyTruncated("abc", nullptr, 4);
}

}  // namespace
}  // namespace pontavo
