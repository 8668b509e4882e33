/*
 * Pins down the 8-byte event record and the helpers that build, order and drop such records, by
 * comparing raw bytes and decoded values with worked results. Bytes exposes a record's memory, so
 * the layout tests notice a misplaced field on which a setter and its getter would still agree.
 * The wheel tests cover both forms of a bend, the record's two data bytes and the host's signed
 * number. The order tests go from class to comparison to a whole sort, and the squeeze tests work
 * on lists closed by their end record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "event_list_tidying.h"
#include "event_order.h"
#include "event_record.h"

namespace qv {
namespace {

// Takes all 8 bytes, the unused ones included, so that a stray value there fails a comparison too.
std::vector<uint8_t> Bytes(const EventRecord& r) {
  const auto* p = reinterpret_cast<const uint8_t*>(&r);
  return std::vector<uint8_t>(p, p + 8);
}

TEST(EventRecord, NoteLayoutIsLittleEndianByteForByte) {
  // Time 0x123456 is stored as 56 34 12 and duration 0xABCD as CD AB; the last byte packs priority
  // 5 into its high half and channel 3 into its low half, which gives 0x53.
  EventRecord note = MakeNote(0x123456, 60, 100, 0xABCD, 3);
  note.setPriority(5);
  EXPECT_EQ(Bytes(note), (std::vector<uint8_t>{0x56, 0x34, 0x12, 60, 100, 0xCD, 0xAB, 0x53}));
  EXPECT_EQ(note.channel(), 3);
  EXPECT_EQ(note.priority(), 5);
  EXPECT_EQ(note.duration(), 0xABCD);
}

TEST(EventRecord, OtherKindsWriteZeroIntoUnusedBytes) {
  EXPECT_EQ(Bytes(MakeController(7, 2, 10, 64)), (std::vector<uint8_t>{7, 0, 0, 0xB2, 10, 64, 0, 0}));
  EXPECT_EQ(Bytes(MakeMeta(9, MetaEnd, 0)), (std::vector<uint8_t>{9, 0, 0, 0xFF, 0xFF, 0, 0, 0}));
  EXPECT_EQ(Bytes(MakeMeta(1, MetaTempo, 120)), (std::vector<uint8_t>{1, 0, 0, 0xFF, 0xFD, 120, 0, 0}));
}

TEST(EventRecord, TimeIsStoredModulo24Bits) {
  EventRecord r = MakeController(0, 0, 7, 0);
  // This time needs 25 bits; the top one is dropped and 5 remains.
  r.setTime(0x1000005);
  EXPECT_EQ(r.time(), 5u);
  r.setTime(0xFFFFFF);
  EXPECT_EQ(r.time(), 0xFFFFFFu);
}

// Status and data1 become 0xFF and 0xFC, so the controller number 7 is lost. Time 300 stays as 44,
// 1, 0 (44 + 256) and the value 99 stays in data2.
TEST(EventRecord, MarkDeletedKeepsTheOtherBytes) {
  EventRecord r = MakeController(300, 1, 7, 99);
  r.markDeleted();
  EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{44, 1, 0, 0xFF, 0xFC, 99, 0, 0}));
}

struct WheelBytes {
  int value;
  uint8_t data1, data2;
};

// The stored bend is 8192 + 32 * value, low seven bits first: 3 gives 8288 = 0x2060, so data1 is
// 0x60 and data2 is 0x40.
TEST(WheelValue, WritesTheBendAsTwoSevenBitBytes) {
  for (WheelBytes c : {WheelBytes{0, 0x00, 0x40}, WheelBytes{-256, 0, 0}, WheelBytes{255, 0x60, 0x7F},
                       WheelBytes{3, 0x60, 0x40}, WheelBytes{-1, 0x60, 0x3F}}) {
    EventRecord r = MakeWheel(0x0A0B0C, 4, c.value);
    EXPECT_EQ(r.data1, c.data1) << c.value;
    EXPECT_EQ(r.data2, c.data2) << c.value;
    EXPECT_EQ(r.time(), 0x0A0B0Cu);
    EXPECT_EQ(ReadWheelValue(r), c.value);
  }
}

TEST(WheelValue, WritingClampsToTheRange) {
  EventRecord r = MakeWheel(0, 0, 0);
  WriteWheelValue(r, 1000);
  EXPECT_EQ(ReadWheelValue(r), 255);
  WriteWheelValue(r, -1000);
  EXPECT_EQ(ReadWheelValue(r), -256);
}

TEST(WheelValue, ReadingRoundsTowardMinusInfinity) {
  struct Case {
    int bend;
    int value;
  };
  // The value is (bend - 8192) / 32 rounded down: 0x1FE0 lies 32 below the centre and reads as -1,
  // 0x1FDF lies 33 below and already reads as -2.
  for (Case c : {Case{0x3FFF, 255}, Case{0x2001, 0}, Case{0x2000, 0}, Case{0x1FFF, -1}, Case{0x1FE0, -1},
                 Case{0x1FDF, -2}, Case{0x0000, -256}}) {
    EventRecord r = MakeWheel(0, 0, 0);
    r.data1 = uint8_t(c.bend & 0x7F);
    r.data2 = uint8_t(c.bend >> 7);
    EXPECT_EQ(ReadWheelValue(r), c.value) << std::hex << c.bend;
  }
}

TEST(WheelValue, BytesBeyondSevenBitsReadWithinTheRange) {
  struct Case {
    uint8_t data1, data2;
    int value;
  };
  // An eighth bit counts with its full weight before the clamp: data2 0x80 makes the bend 16384,
  // value 256, which is held at 255; data1 0x80 gives (128 - 8192) / 32 = -252.
  for (Case c : {Case{0x01, 0xC1, 255}, Case{0x00, 0x80, 255}, Case{0xFF, 0xFF, 255}, Case{0x80, 0x00, -252}}) {
    EventRecord r = MakeWheel(0, 0, 0);
    r.data1 = c.data1;
    r.data2 = c.data2;
    EXPECT_EQ(ReadWheelValue(r), c.value) << std::hex << int(c.data1) << ' ' << int(c.data2);
  }
}

TEST(WheelValue, HostBendsRoundTowardZero) {
  struct Case {
    int16_t bend;
    int value;
  };
  // Here -100 / 32 = -3.125 becomes -3, where reading a record would round down to -4. The way
  // back multiplies by 32, so -100 returns as -96.
  for (Case c : {Case{-8192, -256}, Case{8191, 255}, Case{-31, 0}, Case{31, 0}, Case{100, 3}, Case{-100, -3},
                 Case{0, 0}}) {
    EXPECT_EQ(WheelValueFromHostBend(c.bend), c.value) << c.bend;
  }
  EXPECT_EQ(HostBendFromWheelValue(3), 96);
  EXPECT_EQ(HostBendFromWheelValue(-3), -96);
  EXPECT_EQ(HostBendFromWheelValue(-256), -8192);
  EXPECT_EQ(HostBendFromWheelValue(255), 8160);
}

TEST(EventOrder, ClassesAmongEqualTimes) {
  EventRecord deleted = MakeController(0, 0, 7, 1);
  deleted.markDeleted();
  EventRecord program{};
  program.status = 0xC3;
  EXPECT_EQ(EventClass(MakeMeta(0, MetaMarker, 1)), EventRank::MarkerSwitch);
  EXPECT_EQ(EventClass(MakeMeta(0, MetaTempo, 120)), EventRank::Tempo);
  EXPECT_EQ(EventClass(MakeController(0, 0, 7, 1)), EventRank::OtherNonNote);
  EXPECT_EQ(EventClass(MakeWheel(0, 0, 0)), EventRank::OtherNonNote);
  EXPECT_EQ(EventClass(program), EventRank::OtherNonNote);
  EXPECT_EQ(EventClass(deleted), EventRank::OtherNonNote);
  EXPECT_EQ(EventClass(MakeNote(0, 0x7F, 1, 1, 0)), EventRank::Note);
  EXPECT_EQ(EventClass(MakeMeta(0, MetaEnd, 0)), EventRank::EndRecord);
}

TEST(EventOrder, CompareGivesMinusOneZeroOrOne) {
  // The later record is a controller, whose class goes before a note's, so these results show that
  // time decides before class.
  const EventRecord early = MakeNote(5, 60, 1, 1, 0), late = MakeController(6, 0, 7, 1);
  const EventRecord sameTimeController = MakeController(5, 0, 7, 1);
  EXPECT_EQ(CompareEvents(&early, &late), -1);
  EXPECT_EQ(CompareEvents(&late, &early), 1);
  EXPECT_EQ(CompareEvents(&sameTimeController, &early), -1);
  EXPECT_EQ(CompareEvents(&early, &early), 0);
  // Pitch, velocity, duration and channel all differ, yet the order treats both notes as equal;
  // only a stable sort keeps such records as they came.
  const EventRecord other = MakeNote(5, 20, 9, 9, 9);
  EXPECT_EQ(CompareEvents(&early, &other), 0);
}

TEST(EventOrder, SortPutsEqualTimesInClassOrderAndKeepsEqualRecordsInPlace) {
  EventRecord deleted = MakeController(10, 0, 11, 5);
  deleted.markDeleted();
  std::vector<EventRecord> list = {
      MakeMeta(10, MetaEnd, 0),     MakeNote(10, 62, 1, 1, 0), MakeController(10, 0, 7, 1),
      deleted,                      MakeMeta(10, MetaTempo, 90), MakeNote(10, 60, 2, 1, 0),
      MakeMeta(10, MetaMarker, 1),  MakeNote(2, 50, 3, 1, 0),  MakeController(0xFFFFFF, 0, 1, 1),
  };
  // The end record enters first and must land behind everything else at time 10, but not behind
  // the controller at 0xFFFFFF, because time outranks class.
  SortEvents(list.data(), list.size());
  EXPECT_EQ(list[0].status, 50);
  EXPECT_TRUE(list[1].isMeta(MetaMarker));
  EXPECT_TRUE(list[2].isMeta(MetaTempo));
  EXPECT_TRUE(list[3].isController());  // controller before the deleted record: input order
  EXPECT_TRUE(list[4].isDeleted());
  EXPECT_EQ(list[5].status, 62);  // notes in input order
  EXPECT_EQ(list[6].status, 60);
  EXPECT_TRUE(list[7].isEnd());
  EXPECT_EQ(list[8].time(), 0xFFFFFFu);  // the largest 24-bit time sorts last
}

TEST(SqueezeDeleted, DropsMarkedRecordsAndKeepsTheOrder) {
  EventRecord a = MakeNote(0, 60, 1, 1, 0), b = MakeController(3, 0, 7, 9);
  EventRecord gone1 = MakeController(1, 0, 7, 1), gone2 = MakeNote(2, 61, 1, 1, 0);
  gone1.markDeleted();
  gone2.markDeleted();
  std::vector<EventRecord> list = {a, gone1, b, gone2, MakeMeta(5, MetaEnd, 0)};
  // Five records of 8 bytes; two are marked, so 40 - 16 = 24 bytes remain.
  int32_t used = 40;
  SqueezeDeleted(list.data(), used);
  ASSERT_EQ(used, 24);
  EXPECT_EQ(Bytes(list[0]), Bytes(a));
  EXPECT_EQ(Bytes(list[1]), Bytes(b));
  EXPECT_TRUE(list[2].isEnd());
}

TEST(SqueezeDeleted, AListOfOnlyTheEndRecordStaysAsItIs) {
  EventRecord end = MakeMeta(77, MetaEnd, 0);
  int32_t used = 8;
  SqueezeDeleted(&end, used);
  EXPECT_EQ(used, 8);
  EXPECT_EQ(end.time(), 77u);
}

}  // namespace
}  // namespace qv
