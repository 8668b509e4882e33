/*
 * Checks, on small lists worked out by hand, how a curve is laid over a list in steps and how the
 * earlier value is put back. Open builds a fake seam and a locked list on it; StepCurve then
 * rewrites matching records in place and appends new ones behind the end record, where Appended
 * picks them up. Two running values link the calls: inForce feeds the shape, and comparison, the
 * value written last, decides whether a step or a restore adds a record. The last test takes the
 * record kinds alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "stepped_curve.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;

// A shape easy to follow by hand: the value plus the position.
int32_t PlusPosition(int32_t value, int64_t position) { return value + int32_t(position); }

class SteppedCurve : public ::testing::Test {
 protected:
  void Open(const std::vector<EventRecord>& records, uint32_t endTime) {
    seam = std::make_unique<FakeRuleSeam>(records, endTime);
    list = std::make_unique<RuleList>(*seam, seam->capacity, seam->used);
    ASSERT_EQ(list->Lock(), ListLock::Locked);
  }
  // The records appended behind the end record.
  std::vector<EventRecord> Appended() const {
    // Held in one local vector, because the two iterators below must come from the same container.
    // With nothing appended the end record is the last one and the result is empty.
    const std::vector<EventRecord> all = seam->Records();
    return std::vector<EventRecord>(all.begin() + long(list->endIndex()) + 1, all.end());
  }
  // Declared before the list so that it is destroyed after it: the list is built on this seam.
  std::unique_ptr<FakeRuleSeam> seam;
  std::unique_ptr<RuleList> list;
};

TEST_F(SteppedCurve, RescalesRecordsOnTheWayAndStepsBetweenThem) {
  // The controller record lies on channel 0 while the steps write on channel 2: it still counts,
  // and keeps its own channel when rescaled.
  Open({MakeNote(0, 60, 100, 40, 2), MakeController(20, 0, 7, 50)}, 40);
  // The end time is exclusive: a step at 40 would give 50 + 40 = 90, and no such record is
  // expected.
  const CurveStepping stepping{CurveRecordKind::Controller(7), 2, 0, 40, 10};
  size_t visit = 0;
  int32_t inForce = 100;
  int32_t comparison = kNothingWritten;
  ASSERT_TRUE(StepCurve(*list, stepping, visit, PlusPosition, inForce, comparison));
  // t 0: 100 appended; t 10: 110; t 20: the record there (50) becomes 70,
  // nothing appended; t 30: 50 + 30 = 80.
  EXPECT_EQ((*list)[1], MakeController(20, 0, 7, 70));
  const std::vector<EventRecord> steps = {MakeController(0, 2, 7, 100), MakeController(10, 2, 7, 110),
                                          MakeController(30, 2, 7, 80)};
  EXPECT_EQ(Appended(), steps);
  // The record's own 50, not the 70 written over it, so later steps shape an unshaped value.
  EXPECT_EQ(inForce, 50);
  EXPECT_EQ(comparison, 80);
  EXPECT_EQ(visit, 2u);  // at the end record, which is later than every step
}

TEST_F(SteppedCurve, WritesOneRecordWhenEveryStepGivesTheSameValue) {
  Open({MakeNote(0, 60, 100, 60, 0)}, 60);
  const CurveStepping stepping{CurveRecordKind::Tempo(), 0, 0, 60, 15};
  size_t visit = 0;
  int32_t inForce = 120;
  int32_t comparison = kNothingWritten;
  ASSERT_TRUE(StepCurve(*list, stepping, visit, [](int32_t, int64_t) { return 90; }, inForce, comparison));
  // The last written 90 differs from 120, so 120 comes back at 60. The steps at 15, 30 and 45
  // repeated the 90 of step 0 and added nothing.
  ASSERT_TRUE(RestoreCurveValue(*list, stepping.kind, 0, 1, 60, 120, 120, comparison));
  const std::vector<EventRecord> records = {MakeMeta(0, MetaTempo, 90), MakeMeta(60, MetaTempo, 120)};
  EXPECT_EQ(Appended(), records);
}

TEST_F(SteppedCurve, CarriesTheComparisonValueOn) {
  Open({MakeNote(0, 60, 100, 60, 0)}, 60);
  const CurveStepping stepping{CurveRecordKind::Tempo(), 0, 0, 60, 15};
  size_t visit = 0;
  int32_t inForce = 120;
  int32_t comparison = 90;  // what an earlier region wrote last
  ASSERT_TRUE(StepCurve(*list, stepping, visit, [](int32_t, int64_t) { return 90; }, inForce, comparison));
  // The steps are held against the 90 written last, not against the 120 in force, so even the
  // first one adds nothing.
  EXPECT_TRUE(Appended().empty());
}

TEST_F(SteppedCurve, StopsAtTheEndRecord) {
  Open({MakeNote(0, 60, 100, 40, 5)}, 25);
  const CurveStepping stepping{CurveRecordKind::Wheel(), 5, 0, 40, 10};
  size_t visit = 0;
  int32_t inForce = 0;
  int32_t comparison = kNothingWritten;
  ASSERT_TRUE(StepCurve(*list, stepping, visit, PlusPosition, inForce, comparison));
  // The end record at 25 cuts the stepping short of its end time 40: the step at 30 is missing.
  // The 0 at the start is written although it equals the value in force, since nothing was written
  // before.
  const std::vector<EventRecord> steps = {MakeWheel(0, 5, 0), MakeWheel(10, 5, 10), MakeWheel(20, 5, 20)};
  EXPECT_EQ(Appended(), steps);
  EXPECT_EQ(visit, 1u);
}

TEST_F(SteppedCurve, RestoresWhenTheLastValueDiffersFromTheOneInForce) {
  // Controller 60 at the end time is of another kind and does not stand in for the restore.
  Open({MakeNote(0, 60, 100, 40, 3), MakeController(40, 0, 60, 1)}, 40);
  ASSERT_TRUE(RestoreCurveValue(*list, CurveRecordKind::Controller(11), 3, 1, 40, 100, 100, 70));
  const std::vector<EventRecord> restore = {MakeController(40, 3, 11, 100)};
  EXPECT_EQ(Appended(), restore);
}

TEST_F(SteppedCurve, ARecordOfTheKindAtTheEndTimeSuppressesTheRestore) {
  // The record of controller 11 is on channel 9, the restore would be on channel 3: the channel
  // plays no part in the suppression.
  Open({MakeNote(0, 60, 100, 40, 3), MakeController(40, 0, 60, 1), MakeController(40, 9, 11, 30)}, 40);
  ASSERT_TRUE(RestoreCurveValue(*list, CurveRecordKind::Controller(11), 3, 1, 40, 100, 100, 70));
  EXPECT_TRUE(Appended().empty());
}

TEST_F(SteppedCurve, NoRestoreWhenTheLastValueIsTheOneInForce) {
  Open({MakeNote(0, 60, 100, 40, 3)}, 40);
  // The test is 70 against 70; the restore value 100 does not enter it.
  ASSERT_TRUE(RestoreCurveValue(*list, CurveRecordKind::Controller(11), 3, 1, 40, 70, 100, 70));
  EXPECT_TRUE(Appended().empty());
}

TEST_F(SteppedCurve, ARestorePastTheLatestTimeIsLeftOut) {
  // A note that an earlier rule left ending at 0x1000100: its restore would
  // wrap to tick 0x100.
  Open({MakeNote(0xFFFF00, 60, 100, 0x200, 3)}, 0xFFFFFF);
  ASSERT_TRUE(RestoreCurveValue(*list, CurveRecordKind::Controller(11), 3, 1, 0x1000100, 100, 100, 70));
  EXPECT_TRUE(Appended().empty());
  // The latest time itself is still accepted, so the bound is inclusive.
  ASSERT_TRUE(RestoreCurveValue(*list, CurveRecordKind::Controller(11), 3, 1, 0xFFFFFF, 100, 100, 70));
  const std::vector<EventRecord> restore = {MakeController(0xFFFFFF, 3, 11, 100)};
  EXPECT_EQ(Appended(), restore);
}

TEST_F(SteppedCurve, AFullListEndsTheSteppingAtOnce) {
  // Set up by hand because Open does not pass on the third argument, with which the list runs full
  // here. The four steps would need four records, 100 to 130.
  seam = std::make_unique<FakeRuleSeam>(std::vector<EventRecord>{MakeNote(0, 60, 100, 40, 2)}, 40, 1);
  list = std::make_unique<RuleList>(*seam, seam->capacity, seam->used);
  ASSERT_EQ(list->Lock(), ListLock::Locked);
  const CurveStepping stepping{CurveRecordKind::Controller(7), 2, 0, 40, 10};
  size_t visit = 0;
  int32_t inForce = 100;
  int32_t comparison = kNothingWritten;
  EXPECT_FALSE(StepCurve(*list, stepping, visit, PlusPosition, inForce, comparison));
  EXPECT_TRUE(seam->freed);
}

TEST(CurveRecordKind, ReadsAndWritesEachKind) {
  EventRecord tempo = MakeMeta(5, MetaTempo, 120);
  CurveRecordKind::Tempo().Write(tempo, 88);
  EXPECT_EQ(tempo, MakeMeta(5, MetaTempo, 88));
  EventRecord wheel = MakeWheel(7, 4, 0);
  EXPECT_TRUE(CurveRecordKind::Wheel().Matches(wheel));
  // Wheel values are signed: a negative one must come back unchanged from the record.
  CurveRecordKind::Wheel().Write(wheel, -256);
  EXPECT_EQ(wheel, MakeWheel(7, 4, -256));
  EXPECT_EQ(CurveRecordKind::Wheel().Read(wheel), -256);
  const EventRecord pan = MakeController(9, 15, 10, 64);
  EXPECT_TRUE(CurveRecordKind::Controller(10).Matches(pan));
  EXPECT_FALSE(CurveRecordKind::Controller(11).Matches(pan));
  // Both are meta records, so the meta type has to be compared as well.
  EXPECT_FALSE(CurveRecordKind::Tempo().Matches(MakeMeta(9, MetaMarker, 1)));
  EXPECT_EQ(CurveRecordKind::Controller(1).Make(3, 6, 40), MakeController(3, 6, 1, 40));
}

}  // namespace
}  // namespace qv
