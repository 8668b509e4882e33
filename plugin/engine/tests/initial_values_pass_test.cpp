/*
 * Feeds short hand-made event lists to ApplyInitialValues and compares what comes back record by
 * record. The tests take their values from Defaults(), often with a switch turned off, and go
 * through Apply, which owns the buffer, its byte counts and the spare room. ExpectList then checks
 * length, order and content. With room to spare, the resulting lists begin with an expression and
 * a pan record, inserted where the list had none; a keep switch of 0 makes the pass overwrite or
 * remove what the list brought.
 */
#include "initial_values_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace qv {
namespace {

constexpr uint8_t kExpression = 11;

// With all keep switches on, the list's own records stay as they are and the pass merely adds a
// missing start expression or pan. Tests turn off just the switches they are about.
InitialValues Defaults() {
  InitialValues v{};
  v.keepTempo = v.keepVelocity = v.keepExpression = v.keepWheel = v.keepModulation = v.keepPan = 1;
  v.tempo = 120;
  v.velocity = 100;
  v.expression = 100;
  v.pan = 64;
  return v;
}

// Compares all bytes of the record, so a stray change in a field no test names is noticed too.
bool Same(const EventRecord& a, const EventRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs the pass over records with room for `spare` more records and gives
// back what is in use afterwards.
std::vector<EventRecord> Apply(std::vector<EventRecord> records, const InitialValues& values, int spare = 4,
                               uint8_t expressionController = kExpression) {
  const size_t count = records.size();
  // The spare slots hold a recognisable tempo record. If the pass counted a slot as used without
  // writing it, this record would turn up in the result and fail the comparison.
  records.resize(count + size_t(spare), MakeMeta(0xABCDEF, MetaTempo, 1));
  // Both sizes are in bytes, 8 to a record: two records with four spare give used = 16 and a
  // capacity of 48. The pass updates used in place.
  int32_t used = int32_t(count * 8);
  ApplyInitialValues(records.data(), used, int32_t(records.size() * 8), values, expressionController);
  EXPECT_EQ(used % 8, 0);
  records.resize(size_t(used) / 8);
  return records;
}

void ExpectList(const std::vector<EventRecord>& got, const std::vector<EventRecord>& want) {
  // The loop indexes both lists by the length of got, so unequal lengths must stop here. The
  // assertion leaves this helper only; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(Same(got[i], want[i])) << "record " << i << ": status " << int(got[i].status) << " data1 "
                                       << int(got[i].data1) << " data2 " << int(got[i].data2) << " time "
                                       << got[i].time();
  }
}

// The notes are on channels 3 and 5, and the last one decides: both inserted records go to channel
// 5, although the list opens with a controller on channel 3.
TEST(ApplyInitialValues, DefaultsOnlyInsertExpressionThenPanOnTheLastNotesChannel) {
  const std::vector<EventRecord> list = {MakeController(0, 3, 7, 90), MakeNote(0, 60, 80, 480, 3),
                                         MakeNote(240, 62, 81, 240, 5), MakeMeta(720, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults()), {MakeController(0, 5, kExpression, 100), MakeController(0, 5, 10, 64), list[0],
                                       list[1], list[2], list[3]});
}

TEST(ApplyInitialValues, StartRecordsStandBeforeMarkersOfTheFirstTime) {
  const std::vector<EventRecord> list = {MakeMeta(0, MetaMarker, 1), MakeMeta(0, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults()),
             {MakeController(0, 0, kExpression, 100), MakeController(0, 0, 10, 64), list[0], list[1]});
}

// Velocities 10 and 127 both become 90. The list already has expression and pan at its first time,
// so nothing is inserted and the length stays 7.
TEST(ApplyInitialValues, VelocitySwitchOffSetsEveryNoteAndNothingElse) {
  InitialValues values = Defaults();
  values.keepVelocity = 0;
  values.velocity = 90;
  const std::vector<EventRecord> list = {MakeMeta(0, MetaMarker, 1),   MakeController(0, 2, kExpression, 70),
                                         MakeController(0, 2, 10, 20), MakeNote(0, 60, 10, 100, 2),
                                         MakeController(50, 2, 7, 5),  MakeNote(100, 61, 127, 100, 2),
                                         MakeMeta(200, MetaEnd, 0)};
  ExpectList(Apply(list, values),
             {list[0], list[1], list[2], MakeNote(0, 60, 90, 100, 2), list[4], MakeNote(100, 61, 90, 100, 2), list[6]});
}

// The pan at time 0 changes from 64 to 30 in place and the one at 240 goes. The list has no
// expression, so one is inserted: four records in, four out.
TEST(ApplyInitialValues, PanSwitchOffSetsTheStartPanAndRemovesLaterOnes) {
  InitialValues values = Defaults();
  values.keepPan = 0;
  values.pan = 30;
  const std::vector<EventRecord> list = {MakeController(0, 0, 10, 64), MakeNote(0, 60, 80, 100, 0),
                                         MakeController(240, 0, 10, 80), MakeMeta(480, MetaEnd, 0)};
  ExpectList(Apply(list, values),
             {MakeController(0, 0, kExpression, 100), MakeController(0, 0, 10, 30), list[1], list[3]});
}

TEST(ApplyInitialValues, ExpressionSwitchOffSetsTheStartExpressionAndRemovesLaterOnes) {
  InitialValues values = Defaults();
  values.keepExpression = 0;
  values.expression = 70;
  const std::vector<EventRecord> list = {MakeController(0, 1, kExpression, 120), MakeController(0, 1, 10, 64),
                                         MakeNote(0, 60, 80, 100, 1), MakeController(10, 1, kExpression, 30),
                                         MakeMeta(100, MetaEnd, 0)};
  ExpectList(Apply(list, values), {MakeController(0, 1, kExpression, 70), list[1], list[2], list[4]});
}

// Wheel and modulation have no start value to take their place, so their records at time 0 go as
// well as those at 30: eight records in, four out.
TEST(ApplyInitialValues, WheelAndModulationSwitchesOffRemoveTheirRecords) {
  InitialValues values = Defaults();
  values.keepWheel = 0;
  values.keepModulation = 0;
  const std::vector<EventRecord> list = {MakeController(0, 0, kExpression, 100),
                                         MakeController(0, 0, 10, 64),
                                         MakeWheel(0, 0, 40),
                                         MakeController(0, 0, 1, 5),
                                         MakeNote(0, 60, 80, 100, 0),
                                         MakeWheel(30, 0, -40),
                                         MakeController(30, 0, 1, 9),
                                         MakeMeta(100, MetaEnd, 0)};
  ExpectList(Apply(list, values), {list[0], list[1], list[4], list[7]});
}

// Controller 1 would be removed as modulation here. As it is also the expression controller, the
// expression switch decides and both records stay; the one at time 0 also counts as the start
// expression, so none is inserted.
TEST(ApplyInitialValues, AnExpressionControllerOfOneIsExpressionNotModulation) {
  InitialValues values = Defaults();
  values.keepModulation = 0;
  const std::vector<EventRecord> list = {MakeController(0, 0, 1, 50), MakeController(0, 0, 10, 64),
                                         MakeController(20, 0, 1, 60), MakeMeta(100, MetaEnd, 0)};
  ExpectList(Apply(list, values, 4, 1), list);
}

// The stored values are 16 bits wide; each leaves as a data byte, 0..127,
// whether it is set in place or inserted.
TEST(ApplyInitialValues, StartValuesOutsideTheDataByteRangeAreClamped) {
  for (const auto& [stored, sent] : {std::pair<int16_t, uint8_t>{200, 127}, {-5, 0}}) {
    SCOPED_TRACE(stored);
    InitialValues values = Defaults();
    values.velocity = values.expression = values.pan = stored;
    // No start records in this list, so both are inserted with the clamped value. The note keeps
    // its 80, because the velocity switch is still on.
    const std::vector<EventRecord> bare = {MakeNote(0, 60, 80, 100, 1), MakeMeta(100, MetaEnd, 0)};
    ExpectList(Apply(bare, values),
               {MakeController(0, 1, kExpression, sent), MakeController(0, 1, 10, sent), bare[0], bare[1]});

    // Now the same values go through the other path: the existing records and the note's velocity
    // are overwritten in place.
    values.keepVelocity = values.keepExpression = values.keepPan = 0;
    const std::vector<EventRecord> set = {MakeController(0, 1, kExpression, 90), MakeController(0, 1, 10, 30),
                                          MakeNote(0, 60, 80, 100, 1), MakeMeta(100, MetaEnd, 0)};
    ExpectList(Apply(set, values), {MakeController(0, 1, kExpression, sent), MakeController(0, 1, 10, sent),
                                    MakeNote(0, 60, sent, 100, 1), set[3]});
  }
}

// The first record is at 480, so the inserted ones are too; they do not go back to time 0.
TEST(ApplyInitialValues, StartRecordsTakeTheFirstTime) {
  const std::vector<EventRecord> list = {MakeNote(480, 60, 80, 100, 2), MakeMeta(960, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults()),
             {MakeController(480, 2, kExpression, 100), MakeController(480, 2, 10, 64), list[0], list[1]});
}

// No spare room: used and capacity are both 16 bytes, and the list must come back unchanged.
TEST(ApplyInitialValues, AnExactlyFullListGetsNoStartRecords) {
  const std::vector<EventRecord> list = {MakeNote(0, 60, 80, 100, 2), MakeMeta(100, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults(), 0), list);
}

// With 16 of 24 bytes used, one record fits. Pan gets the place, although expression stands before
// it when both fit.
TEST(ApplyInitialValues, RoomForOneRecordTakesThePanRecordOnly) {
  const std::vector<EventRecord> list = {MakeNote(0, 60, 80, 100, 2), MakeMeta(100, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults(), 1), {MakeController(0, 2, 10, 64), list[0], list[1]});
}

// Without a note to give a channel, 0 is used, and the end record at 300 supplies the first time.
TEST(ApplyInitialValues, AListOfOnlyTheEndRecordStartsOnChannelZeroAtItsTime) {
  const std::vector<EventRecord> list = {MakeMeta(300, MetaEnd, 0)};
  ExpectList(Apply(list, Defaults()),
             {MakeController(300, 0, kExpression, 100), MakeController(300, 0, 10, 64), list[0]});
}

}  // namespace
}  // namespace qv
