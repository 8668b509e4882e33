/*
 * Feeds short hand-made event lists through the controller thinning and compares what is left,
 * byte for byte, with the records that should stay. Each test switches on the kinds it needs, runs
 * the pass on a copy of its list and names the survivors by their index in the untouched original.
 * The cases cover the step rule, the special treatment of zero for modulation and wheel, the
 * separate history of each channel, and the order in which a controller number is matched to a
 * kind.
 */
#include "thinning_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace qv {
namespace {

constexpr uint8_t kExpression = 11;

// Settings with every kind off until on() enables it; on() returns the object itself, so that
// several kinds can be chained in one expression.
struct Thinning {
  ThinningPair pairs[5] = {};
  Thinning& on(ThinningKind kind, int32_t step) {
    pairs[kind] = {1, step};
    return *this;
  }
};

// The list comes in by value because the pass edits in place: the caller's records stay intact and
// serve as the expected ones. The pass counts in bytes, 8 to a record, and the shrunken count sets
// the size of the result.
std::vector<EventRecord> Thin(std::vector<EventRecord> records, const Thinning& thinning,
                              uint8_t expressionController = kExpression) {
  int32_t used = int32_t(records.size() * 8);
  ThinControllerData(records.data(), used, thinning.pairs, expressionController);
  EXPECT_EQ(used % 8, 0);
  records.resize(size_t(used) / 8);
  return records;
}

void ExpectList(const std::vector<EventRecord>& got, const std::vector<EventRecord>& want) {
  // A fatal check, so that a shorter want list ends the helper before the loop reads past it.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    // All 8 bytes count, so a survivor whose time or channel changed fails too.
    EXPECT_EQ(std::memcmp(&got[i], &want[i], 8), 0)
        << "record " << i << ": status " << int(got[i].status) << " data1 " << int(got[i].data1) << " data2 "
        << int(got[i].data2) << " time " << got[i].time();
  }
}

// The pass stops at this record and keeps it, which is why it closes each list and each expected
// result.
EventRecord End(uint32_t time) { return MakeMeta(time, MetaEnd, 0); }

TEST(ThinControllerData, ExpressionKeepsValuesThatMoveByTheStep) {
  const std::vector<EventRecord> list = {MakeController(0, 0, kExpression, 100), MakeController(1, 0, kExpression, 101),
                                         MakeController(2, 0, kExpression, 103), MakeController(3, 0, kExpression, 104),
                                         End(4)};
  // Each value is measured against the last one kept, not the last one seen: 101 is 1 from 100 and
  // goes, 103 is 3 from 100 and stays, 104 is 1 from 103 and goes.
  ExpectList(Thin(list, Thinning().on(ThinExpression, 2)), {list[0], list[2], list[4]});
}

TEST(ThinControllerData, ModulationAlwaysKeepsAReturnToZeroButNeverARepeat) {
  const std::vector<EventRecord> list = {MakeController(0, 0, 1, 0),
                                         MakeController(1, 0, 1, 0),
                                         MakeController(2, 0, 1, 3),
                                         MakeController(3, 0, 1, 4),
                                         MakeController(4, 0, 1, 10),
                                         MakeController(5, 0, 1, 0),
                                         End(6)};
  // The second 0 is a repeat, and 3 and 4 lie within 5 of the kept 0. 10 stays, and the final 0
  // would stay even after a smaller move.
  ExpectList(Thin(list, Thinning().on(ThinModulation, 5)), {list[0], list[4], list[5], list[6]});
}

TEST(ThinControllerData, WheelSnapsOnceToTheCentre) {
  const std::vector<EventRecord> list = {MakeWheel(0, 3, 10), MakeWheel(1, 3, 1), MakeWheel(2, 3, 0),
                                         MakeWheel(3, 3, -1), End(4)};
  const std::vector<EventRecord> thinned = Thin(list, Thinning().on(ThinWheel, 2));
  // 1 lies within the step of the centre, so its record stays but is rewritten to 0. The 0 and the
  // -1 after it find the centre already reached and go.
  ExpectList(thinned, {list[0], MakeWheel(1, 3, 0), list[4]});
  EXPECT_EQ(thinned[1].data1, 0);
  // The centre is 8192 in the wheel's 14 bits, 0x40 in the high seven and 0 in the low seven.
  EXPECT_EQ(thinned[1].data2, 0x40);
}

TEST(ThinControllerData, WheelDropsSmallMovesAwayFromTheCentre) {
  const std::vector<EventRecord> list = {MakeWheel(0, 0, 10), MakeWheel(1, 0, 11), MakeWheel(2, 0, 12),
                                         MakeWheel(3, 0, -10), End(4)};
  // 11 is 1 from 10 and goes; 12 is exactly the step away, which is enough to stay.
  ExpectList(Thin(list, Thinning().on(ThinWheel, 2)), {list[0], list[2], list[3], list[4]});
}

TEST(ThinControllerData, EachChannelIsThinnedAgainstItsOwnValues) {
  const std::vector<EventRecord> pan = {MakeController(0, 1, 10, 64), MakeController(0, 2, 10, 64), End(1)};
  // Equal values at the same time both stay, since each is the first on its channel.
  ExpectList(Thin(pan, Thinning().on(ThinPan, 1)), pan);

  const std::vector<EventRecord> mixed = {MakeController(0, 0, kExpression, 100),
                                          MakeController(1, 1, kExpression, 101),
                                          MakeController(2, 0, kExpression, 101),
                                          MakeWheel(3, 0, 20),
                                          MakeWheel(4, 1, 20),
                                          MakeController(5, 4, 1, 7),
                                          MakeController(6, 5, 1, 7),
                                          End(7)};
  // Only the 101 on channel 0 goes, 1 away from that channel's 100. With one history for all
  // channels, the 101 on channel 1 would have gone as well.
  ExpectList(Thin(mixed, Thinning().on(ThinExpression, 2).on(ThinWheel, 2).on(ThinModulation, 2)),
             {mixed[0], mixed[1], mixed[3], mixed[4], mixed[5], mixed[6], mixed[7]});
}

TEST(ThinControllerData, StepOfZeroKeepsLevelsButDropsWheelAndModulationRepeats) {
  const std::vector<EventRecord> list = {MakeController(0, 0, kExpression, 50),
                                         MakeController(1, 0, kExpression, 50),
                                         MakeController(2, 0, 10, 30),
                                         MakeController(3, 0, 10, 30),
                                         MakeController(4, 0, 1, 5),
                                         MakeController(5, 0, 1, 5),
                                         MakeWheel(6, 0, 3),
                                         MakeWheel(7, 0, 3),
                                         End(8)};
  // No distance is below a step of 0 or less, so the step test drops nothing. Wheel and modulation
  // still lose repeats through a separate check for equal values; a wheel step of -5 acts like 0.
  const Thinning zero = Thinning().on(ThinExpression, 0).on(ThinPan, 0).on(ThinModulation, 0).on(ThinWheel, -5);
  ExpectList(Thin(list, zero), {list[0], list[1], list[2], list[3], list[4], list[6], list[8]});
}

TEST(ThinControllerData, AnExpressionControllerOfTenTakesPanOutOfThePanRule) {
  const std::vector<EventRecord> list = {MakeController(0, 0, 10, 64), MakeController(1, 0, 10, 65), End(2)};
  // Controller 10 is matched as expression first. With expression off the record is left alone and
  // never reaches the pan rule, although pan is on.
  ExpectList(Thin(list, Thinning().on(ThinPan, 5), 10), list);
  ExpectList(Thin(list, Thinning().on(ThinExpression, 5), 10), {list[0], list[2]});
}

TEST(ThinControllerData, OtherRecordsAndKindsWithoutTheirSwitchAreLeftAlone) {
  const std::vector<EventRecord> list = {MakeMeta(0, MetaMarker, 1),   MakeController(0, 0, 7, 100),
                                         MakeController(1, 0, 7, 100), MakeNote(1, 60, 90, 10, 0),
                                         MakeNote(1, 60, 90, 10, 0),   MakeController(2, 0, 1, 5),
                                         MakeController(3, 0, 1, 5),   MakeController(4, 0, 10, 5),
                                         MakeController(5, 0, 10, 5),  End(6)};
  // Modulation and pan repeats stay because their switches are off; controller 7 and the notes
  // have no rule at all.
  ExpectList(Thin(list, Thinning().on(ThinExpression, 5).on(ThinWheel, 5)), list);
}

TEST(ThinControllerData, BuiltInOptionsThinNothing) {
  const std::vector<EventRecord> list = {MakeController(0, 0, kExpression, 100),
                                         MakeController(1, 0, kExpression, 100),
                                         MakeWheel(2, 0, 0),
                                         MakeWheel(3, 0, 0),
                                         MakeController(4, 0, 1, 0),
                                         MakeController(5, 0, 1, 0),
                                         End(6)};
  // With the four kinds off the pass returns before it looks at a record, so even repeats stay.
  ExpectList(Thin(list, Thinning()), list);
  // The tempo pair is not one of the four.
  ExpectList(Thin(list, Thinning().on(ThinTempo, 100)), list);
}

}  // namespace
}  // namespace qv
