/*
 * Checks the mapping of host events to list records and back, along with the two tests of whether
 * an event enters the list and whether its times fit. Input goes through a Ports object, whose
 * input port and marker channel the mapping updates; the round trips hand these on to the output
 * side. Order matters there, because the last note read decides the port of everything that
 * leaves, and the last marker read decides the channel of the markers. Many results are compared
 * as raw bytes, so unused payload bytes have to be zero too.
 */
#include "event_mapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mfx_event_builders.h"

namespace qv {
namespace {

// Must differ from 7, which the tests use as an ordinary controller. The marker output test spells
// it out as a plain 100 in its expected bytes.
constexpr uint8_t kMarkerController = 100;

using qvtest::HostEvent;

// A release velocity that the list must drop.
mfx::MfxEvent Note(int32_t time, uint8_t channel, uint8_t key, uint8_t velocity, int32_t duration, uint8_t port = 0) {
  mfx::MfxEvent e = qvtest::NoteEvent(time, channel, key, velocity, duration, port);
  // Unlike the 64 that notes leave with, so a velocity carried over would be noticed.
  e.note.releaseVelocity = 40;
  return e;
}

mfx::MfxEvent Controller(int32_t time, uint8_t channel, uint8_t number, uint8_t value) {
  return qvtest::ControllerEvent(time, channel, number, value);
}

mfx::MfxEvent Wheel(int32_t time, uint8_t channel, int16_t bend) { return qvtest::WheelEvent(time, channel, bend); }

// Takes just payloadCount bytes, so a wrong count fails the comparison as well as a wrong byte.
std::vector<uint8_t> Payload(const MappedInput& m) { return {m.payload, m.payload + m.payloadCount}; }

// The record AddEventRecord writes from a payload: time, payload from byte 3
// on, zero elsewhere.
EventRecord RecordOf(int32_t time, const MappedInput& m) {
  uint8_t bytes[8] = {};
  // The 24-bit time takes bytes 0 to 2. The five payload bytes of a note fill the rest exactly, up
  // to byte 7.
  std::memcpy(bytes + 3, m.payload, size_t(m.payloadCount));
  EventRecord r;
  std::memcpy(&r, bytes, sizeof r);
  r.setTime(uint32_t(time));
  return r;
}

// The event has 17 bytes: time 4, port 1, channel 1, type 4 and payload 7. The expected lists
// below follow that order.
std::vector<uint8_t> Bytes(const mfx::MfxEvent& e) {
  const auto* p = reinterpret_cast<const uint8_t*>(&e);
  return {p, p + sizeof e};
}

// The start values 7 and 9 are ones that no mapped event here brings as port or marker channel, so
// a value left untouched can be told from one that was set.
struct Ports {
  uint8_t inputPort = 7;
  uint8_t markerChannel = 9;
  // Both members go in by reference, so each call can change what later calls and the output side
  // see.
  MappedInput Map(const mfx::MfxEvent& e) { return MapInputEvent(e, kMarkerController, inputPort, markerChannel); }
};

TEST(InputMapping, NoteBecomesANoteRecordAndSetsTheInputPort) {
  Ports ports;
  const MappedInput m = ports.Map(Note(1000, 5, 60, 100, 480, 3));
  EXPECT_EQ(m.kind, InputKind::Note);
  // 480 = 0x01E0; byte 7 is the channel with priority 0; release velocity dropped.
  EXPECT_EQ(Payload(m), (std::vector<uint8_t>{60, 100, 0xE0, 0x01, 5}));
  // The end of the note counts, not its start: 1000 + 480.
  EXPECT_EQ(m.latestTime, 1480);
  EXPECT_EQ(ports.inputPort, 3);
  EXPECT_EQ(ports.markerChannel, 9);
}

TEST(InputMapping, ControllerBecomesAControllerRecord) {
  Ports ports;
  const MappedInput m = ports.Map(Controller(50, 2, 7, 99));
  EXPECT_EQ(m.kind, InputKind::Controller);
  // 0xB2 is the controller status 0xB0 with channel 2 in its low four bits.
  EXPECT_EQ(Payload(m), (std::vector<uint8_t>{0xB2, 7, 99}));
  EXPECT_EQ(m.latestTime, 50);
  EXPECT_EQ(ports.inputPort, 7);
  EXPECT_EQ(ports.markerChannel, 9);
}

TEST(InputMapping, MarkerControllerBecomesAMarkerSwitchAndSetsTheMarkerChannel) {
  struct Case {
    uint8_t value, state;
  };
  // 64 and 63 lie on either side of the switching point; 127 and 0 are the ends of the range. The
  // record keeps only on or off, not the value itself.
  for (Case c : {Case{64, 1}, Case{127, 1}, Case{63, 0}, Case{0, 0}}) {
    // Fresh for each case, so an earlier case can't have set the channel already.
    Ports ports;
    const MappedInput m = ports.Map(Controller(20, 4, kMarkerController, c.value));
    EXPECT_EQ(m.kind, InputKind::Marker);
    EXPECT_EQ(Payload(m), (std::vector<uint8_t>{0xFF, 0xFE, c.state})) << int(c.value);
    EXPECT_EQ(ports.markerChannel, 4);
    EXPECT_EQ(ports.inputPort, 7);
  }
}

TEST(InputMapping, WheelBendBecomesAWheelValueRoundedTowardZero) {
  struct Case {
    int16_t bend;
    // The sum is split into seven-bit halves, the low one in data1: 0x2060 gives 0x60 and 0x40,
    // 0x1FA0 gives 0x20 and 0x3F. Rounding down instead of toward zero would turn -31 into value
    // -1 and the sum into 0x1FE0.
    uint8_t data1, data2;
  };
  // bend 100 -> value 3 -> 3 * 32 + 0x2000 = 0x2060; -100 -> -3 -> 0x1FA0;
  // 8191 -> 255 -> 0x3FE0; -8192 -> -256 -> 0; -31 -> 0 -> 0x2000.
  for (Case c :
       {Case{100, 0x60, 0x40}, Case{-100, 0x20, 0x3F}, Case{8191, 0x60, 0x7F}, Case{-8192, 0, 0}, Case{-31, 0, 0x40}}) {
    Ports ports;
    const MappedInput m = ports.Map(Wheel(8, 6, c.bend));
    EXPECT_EQ(m.kind, InputKind::Wheel);
    EXPECT_EQ(Payload(m), (std::vector<uint8_t>{0xE6, c.data1, c.data2})) << c.bend;
  }
}

TEST(InputMapping, OtherTypesPassStraightThroughButStillCountTheirTime) {
  for (int32_t type : {int32_t(mfx::MfxKeyAftertouch), int32_t(mfx::MfxPatch), int32_t(mfx::MfxChannelPressure),
                       int32_t(mfx::MfxSysex), int32_t(mfx::MfxShortMessage), 99}) {
    Ports ports;
    const MappedInput m = ports.Map(HostEvent(mfx::MfxEventType(type), 700, 1, 5));
    EXPECT_EQ(m.kind, InputKind::PassThrough) << type;
    EXPECT_EQ(m.payloadCount, 0);
    // The time is reported even though no record is made, since EventFitsEventList judges these
    // events by it as well.
    EXPECT_EQ(m.latestTime, 700);
    EXPECT_EQ(ports.inputPort, 7);
    EXPECT_EQ(ports.markerChannel, 9);
  }
}

TEST(InputMapping, LongNoteKeepsTheLongestDurationButCountsItsFullLength) {
  Ports ports;
  // 70000 is more than the record's 16-bit duration can hold, so the payload gets 0xFFFF, while
  // latestTime counts the full length: 100 + 70000 = 70100.
  const MappedInput m = ports.Map(Note(100, 0, 60, 90, 70000));
  EXPECT_EQ(m.kind, InputKind::Note);
  EXPECT_EQ(Payload(m), (std::vector<uint8_t>{60, 90, 0xFF, 0xFF, 0}));
  EXPECT_EQ(m.latestTime, 70100);
  // The longest duration that fits uncut gives the same bytes as the shortened one.
  EXPECT_EQ(Payload(ports.Map(Note(0, 0, 60, 90, 65535))), (std::vector<uint8_t>{60, 90, 0xFF, 0xFF, 0}));
}

TEST(InputMapping, EventsTheListCannotHoldPassThroughUnchanged) {
  // Each event breaks a limit: a key or controller number above 127, a channel above 15, or a
  // negative duration. The marker controller on channel 16 is refused too and must not set the
  // marker channel.
  const mfx::MfxEvent cases[] = {
      Note(10, 0, 0x80, 90, 480),
      Note(10, 16, 60, 90, 480),
      Note(10, 0, 60, 90, -1),
      Controller(10, 16, 7, 5),
      Controller(10, 16, kMarkerController, 64),
      Controller(10, 0, 0xFF, 5),
      Wheel(10, 16, 100),
  };
  for (const mfx::MfxEvent& e : cases) {
    Ports ports;
    const MappedInput m = ports.Map(e);
    EXPECT_EQ(m.kind, InputKind::PassThrough) << int(e.type) << " channel " << int(e.channel);
    EXPECT_EQ(m.payloadCount, 0);
    EXPECT_EQ(m.latestTime, 10);  // a note that stays the host's brings no end
    EXPECT_EQ(ports.inputPort, 7);
    EXPECT_EQ(ports.markerChannel, 9);
  }
}

// The fallback skips what the builder sent on by this test alone.
TEST(EntersEventList, TellsWhatBecomesARecordFromWhatGoesOutAtOnce) {
  struct Case {
    mfx::MfxEvent event;
    bool enters;
  };
  // Pairs of cases stand on both sides of a limit: key 127 and 0x80, channel 15 and 16, controller
  // 0x7F and 0x80. A note of duration 0 still enters.
  const Case cases[] = {
      {Note(10, 15, 127, 90, 0), true},
      {Note(10, 0, 0x80, 90, 480), false},
      {Note(10, 16, 60, 90, 480), false},
      {Note(10, 0, 60, 90, -1), false},
      {Controller(10, 15, 7, 5), true},
      {Controller(10, 3, kMarkerController, 64), true},
      {Controller(10, 16, 7, 5), false},
      {Controller(10, 0, 0x7F, 5), true},
      {Controller(10, 0, 0x80, 5), false},
      {Controller(10, 0, 0xFD, 5), false},
      {Wheel(10, 15, 100), true},
      {Wheel(10, 16, 100), false},
      {HostEvent(mfx::MfxSysex, 10, 0), false},
      {HostEvent(mfx::MfxPatch, 10, 0), false},
  };
  for (const Case& c : cases) {
    Ports ports;
    EXPECT_EQ(EntersEventList(c.event), c.enters) << int(c.event.type) << " channel " << int(c.event.channel);
    // Both functions must agree on each case; if they didn't, an event could go out twice or be
    // lost.
    EXPECT_EQ(ports.Map(c.event).kind != InputKind::PassThrough, c.enters);
  }
}

TEST(EventFitsEventList, TimesAndNoteEndsMustFitTwentyFourBits) {
  EXPECT_TRUE(EventFitsEventList(Controller(0, 0, 7, 1)));
  // 0xFFFFFF is the largest time that 24 bits hold; the next line goes one beyond it.
  EXPECT_TRUE(EventFitsEventList(Controller(0xFFFFFF, 0, 7, 1)));
  EXPECT_FALSE(EventFitsEventList(Controller(0x1000000, 0, 7, 1)));
  EXPECT_FALSE(EventFitsEventList(Controller(-1, 0, 7, 1)));
  // A sysex event makes no record, yet its time has to fit all the same.
  EXPECT_FALSE(EventFitsEventList(HostEvent(mfx::MfxSysex, 0x1000000, 0)));
  EXPECT_FALSE(EventFitsEventList(HostEvent(mfx::MfxSysex, -5, 0)));
  EXPECT_TRUE(EventFitsEventList(Note(0xFFFF00, 0, 60, 90, 0xFF)));    // ends at 0xFFFFFF
  EXPECT_FALSE(EventFitsEventList(Note(0xFFFF00, 0, 60, 90, 0x100)));  // ends at 2^24
  // The sum of these two is beyond 32 bits; added in int32_t it would overflow, so the end has to
  // be worked out in a wider type.
  EXPECT_FALSE(EventFitsEventList(Note(0x7FFFFFFF, 0, 60, 90, 0x7FFFFFFF)));
  // A note that stays the host's brings only its own time into the list.
  EXPECT_TRUE(EventFitsEventList(Note(0xFFFF00, 0, 0x80, 90, 0x1000)));
}

TEST(OutputMapping, NoteLeavesWithReleaseVelocity64AndWithoutItsPriority) {
  EventRecord note = MakeNote(0x010203, 60, 100, 0xABCD, 3);
  // The priority shares byte 7 with the channel, so the event's channel must come out as a plain
  // 3.
  note.setPriority(5);
  const auto e = MapOutputRecord(note, 4, 9, kMarkerController);
  ASSERT_TRUE(e);
  // time 0x010203, port 4, channel 3, type 0, key, velocity, release, duration 0xABCD.
  EXPECT_EQ(Bytes(*e), (std::vector<uint8_t>{0x03, 0x02, 0x01, 0, 4, 3, 0, 0, 0, 0, 60, 100, 64, 0xCD, 0xAB, 0, 0}));
}

TEST(OutputMapping, WheelLeavesAsTheWheelValueTimes32) {
  struct Case {
    int value;
    int16_t bend;
  };
  // Reverses the input step: 3 * 32 = 96, so a bend of 100 comes back as 96. The ends are 255 * 32
  // = 8160 and -256 * 32 = -8192.
  for (Case c : {Case{3, 96}, Case{-3, -96}, Case{0, 0}, Case{255, 8160}, Case{-256, -8192}}) {
    const auto e = MapOutputRecord(MakeWheel(77, 12, c.value), 2, 9, kMarkerController);
    ASSERT_TRUE(e);
    EXPECT_EQ(int32_t(e->type), int32_t(mfx::MfxWheel));
    // The event is packed, and the macros take their arguments by reference, so the cast hands
    // them a copy.
    EXPECT_EQ(int32_t(e->time), 77);
    EXPECT_EQ(e->port, 2);
    EXPECT_EQ(e->channel, 12);
    EXPECT_EQ(int16_t(e->wheel.bend), c.bend) << c.value;
    // The bend takes the first two of the seven payload bytes; the other five must be zero.
    EXPECT_EQ(std::vector<uint8_t>(e->payload + 2, e->payload + 7), std::vector<uint8_t>(5, 0));
  }
}

TEST(OutputMapping, AWheelRecordWithBytesBeyondSevenBitsLeavesWithinTheHostsRange) {
  // Found by fuzzing: data2 0xC1 read as a bend of 16512.
  const uint8_t bytes[8] = {0x00, 0x00, 0xFF, 0xEF, 0x01, 0xC1, 0x00, 0x00};
  EventRecord record;
  std::memcpy(&record, bytes, sizeof record);
  const auto e = MapOutputRecord(record, 2, 9, kMarkerController);
  ASSERT_TRUE(e);
  // 0xC1 * 128 + 1 - 0x2000 = 16513, which would be value 516. The result has to be the highest
  // value instead, 255 * 32.
  EXPECT_EQ(int16_t(e->wheel.bend), 8160);
}

TEST(OutputMapping, EveryOtherChannelStatusLeavesAsAController) {
  struct Case {
    uint8_t status, data1, data2, channel;
  };
  // The channel is the low four bits whatever the status: 0xC2 gives 2 and 0xFE gives 14. 0x81
  // leaves as a controller, while 0x80 leaves nothing.
  for (Case c : {Case{0xB7, 7, 99, 7}, Case{0xC2, 5, 0, 2}, Case{0x81, 60, 1, 1}, Case{0xD3, 40, 2, 3},
                 Case{0xFE, 0x11, 0x22, 14}}) {
    EventRecord r{};
    r.setTime(300);
    r.status = c.status;
    r.data1 = c.data1;
    r.data2 = c.data2;
    r.byte6 = 0x55;
    r.byte7 = 0x66;  // readers never rely on bytes a kind does not use
    const auto e = MapOutputRecord(r, 1, 9, kMarkerController);
    ASSERT_TRUE(e) << std::hex << int(c.status);
    // Time 300 is 0x012C, hence 44, 1. Then come port 1, the channel, type 2 for a controller, and
    // the two data bytes; 0x55 and 0x66 must not appear.
    EXPECT_EQ(Bytes(*e), (std::vector<uint8_t>{44, 1, 0, 0, 1, c.channel, 2, 0, 0, 0, c.data1, c.data2, 0, 0, 0, 0, 0}))
        << std::hex << int(c.status);
  }
}

TEST(OutputMapping, MarkerLeavesAsTheMarkerControllerOnTheMarkerChannel) {
  const auto on = MapOutputRecord(MakeMeta(5, MetaMarker, 1), 1, 11, kMarkerController);
  const auto off = MapOutputRecord(MakeMeta(6, MetaMarker, 0), 1, 11, kMarkerController);
  ASSERT_TRUE(on && off);
  // On leaves as 94 and off as 32, on either side of 64, so both read back as the same state.
  EXPECT_EQ(Bytes(*on), (std::vector<uint8_t>{5, 0, 0, 0, 1, 11, 2, 0, 0, 0, 100, 94, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(*off), (std::vector<uint8_t>{6, 0, 0, 0, 1, 11, 2, 0, 0, 0, 100, 32, 0, 0, 0, 0, 0}));
}

TEST(OutputMapping, TempoDeletedEndOtherMetaAndStatus80LeaveNothing) {
  EventRecord deleted = MakeController(0, 0, 7, 1);
  deleted.markDeleted();
  EventRecord status80{};
  // A zeroed record with this status alone, so nothing but the status can keep it from leaving.
  status80.status = 0x80;
  for (const EventRecord& r :
       {MakeMeta(0, MetaTempo, 120), deleted, MakeMeta(0, MetaEnd, 0), MakeMeta(0, MetaKind(0x10), 1), status80}) {
    EXPECT_FALSE(MapOutputRecord(r, 0, 0, kMarkerController)) << int(r.status) << "/" << int(r.data1);
  }
}

TEST(EventMapping, MarkersGoOutOnTheChannelOfTheLastMarkerRead) {
  Ports ports;
  const MappedInput first = ports.Map(Controller(0, 4, kMarkerController, 64));
  // Moves the marker channel from 4 to 6. The record of the first marker holds no channel, so it
  // also leaves on 6.
  const MappedInput second = ports.Map(Controller(10, 6, kMarkerController, 63));
  const auto on = MapOutputRecord(RecordOf(0, first), ports.inputPort, ports.markerChannel, kMarkerController);
  const auto off = MapOutputRecord(RecordOf(10, second), ports.inputPort, ports.markerChannel, kMarkerController);
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->channel, 6);
  EXPECT_EQ(on->controller.number, kMarkerController);
  EXPECT_EQ(on->controller.value, 94);
  EXPECT_EQ(off->channel, 6);
  EXPECT_EQ(off->controller.value, 32);
}

TEST(EventMapping, EventsComeBackWithThePortOfTheLastNote) {
  Ports ports;
  const MappedInput wheelUp = ports.Map(Wheel(0, 2, 100));
  const MappedInput wheel = ports.Map(Wheel(0, 2, -100));
  // Mapped only for its effect: port 3 replaces the start value, and the next note replaces that
  // with 6.
  ports.Map(Note(5, 0, 60, 90, 10, 3));
  const MappedInput note = ports.Map(Note(8, 1, 62, 91, 70000, 6));
  const auto wheelOut = MapOutputRecord(RecordOf(0, wheel), ports.inputPort, ports.markerChannel, kMarkerController);
  const auto noteOut = MapOutputRecord(RecordOf(8, note), ports.inputPort, ports.markerChannel, kMarkerController);
  ASSERT_TRUE(wheelOut && noteOut);
  // The wheel was read before any note, yet leaves on port 6, since its record holds no port.
  EXPECT_EQ(wheelOut->port, 6);
  EXPECT_EQ(int16_t(wheelOut->wheel.bend), -96);
  const auto wheelUpOut =
      MapOutputRecord(RecordOf(0, wheelUp), ports.inputPort, ports.markerChannel, kMarkerController);
  ASSERT_TRUE(wheelUpOut);
  EXPECT_EQ(int16_t(wheelUpOut->wheel.bend), 96);
  EXPECT_EQ(noteOut->port, 6);
  EXPECT_EQ(noteOut->channel, 1);
  EXPECT_EQ(noteOut->note.releaseVelocity, 64);
  EXPECT_EQ(int32_t(noteOut->note.duration), 65535);
}

}  // namespace
}  // namespace qv
