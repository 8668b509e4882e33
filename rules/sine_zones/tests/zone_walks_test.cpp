#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "curve_forms.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "stretch_zones.h"
#include "value_before_zone.h"
#include "zone_grid_walk.h"
#include "zone_velocity.h"

namespace qv {
namespace {

using qvtest::FakeRuleSeam;

// A tempo fade-in to 50 % over 0..120 on a grid of 30 ticks gives, from a
// tempo of 100: 50, 69, 85, 96, 100 (sin(pi/8) = 0.38268, sin(pi/4) =
// 0.70711, sin(3 pi/8) = 0.92388).
ZoneGridWalk TempoFadeIn(int64_t zoneEnd, int64_t below) {
  // The zone's end and the grid's exclusive bound are separate arguments: 120 with 121 lets the
  // point at 120 be written, and 0 with 1 leaves one grid point for a zone that is empty.
  return ZoneGridWalk{CurveRecordKind::Tempo(),
                      0,
                      ZoneCurve{SineZone{ZoneShape::FadeIn, 0, zoneEnd}, ZoneForm::Percent, 50, kTempoRange},
                      0,
                      below,
                      30};
}

// One row of the table: the fake list's content before, the operation, and its content after. The
// end record is not part of records; the seam adds it at endTime.
struct WalkCase {
  std::string name;
  std::vector<EventRecord> records;
  uint32_t endTime;
  // Runs the kit on the locked list; false: the list is gone.
  std::function<bool(RuleList&)> run;
  std::vector<EventRecord> expected;  // the whole block afterwards, appended records behind the end
};

class ZoneWalks : public ::testing::TestWithParam<WalkCase> {};

// run must return true in each case, so a list that is lost midway fails here, before its records
// are compared.
TEST_P(ZoneWalks, ShapeAndAppendAsTheZoneSays) {
  const WalkCase& c = GetParam();
  FakeRuleSeam seam(c.records, c.endTime);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  ASSERT_TRUE(c.run(list));
  EXPECT_EQ(seam.Records(), c.expected);
}

// Takes the value in force and the last written value as copies, so that cases can pass plain
// numbers; what the walk leaves in them is dropped.
bool Walk(RuleList& list, const ZoneGridWalk& walk, int32_t inForce, int32_t lastWritten) {
  size_t visit = 0;
  return WalkZoneGrid(list, walk, visit, inForce, lastWritten);
}

// Tempo and wheel operations leave this note as it is. When it is the only record, it has index 0,
// the end record index 1, and appended records start at 2.
const EventRecord kNote = MakeNote(0, 60, 100, 240, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneWalks,
    ::testing::Values(
        WalkCase{"AnEmptyZoneWritesNothing",
                 {kNote, MakeMeta(60, MetaTempo, 80)},
                 240,
                 [](RuleList& list) { return Walk(list, TempoFadeIn(0, 1), 100, kNothingWritten); },
                 {kNote, MakeMeta(60, MetaTempo, 80), MakeMeta(240, MetaEnd, 0)}},
        WalkCase{"ARecordOnAGridPointIsRescaledAndNothingAppendedThere",
                 {kNote, MakeMeta(60, MetaTempo, 80)},
                 240,
                 [](RuleList& list) { return Walk(list, TempoFadeIn(120, 121), 100, kNothingWritten); },
                 // 80 * 0.85355 = 68; then 80 * 0.96194 = 76, and 80 at the zone's end.
                 {kNote, MakeMeta(60, MetaTempo, 68), MakeMeta(240, MetaEnd, 0), MakeMeta(0, MetaTempo, 50),
                  MakeMeta(30, MetaTempo, 69), MakeMeta(90, MetaTempo, 76), MakeMeta(120, MetaTempo, 80)}},
        WalkCase{"AValueEqualToTheLastWrittenAppendsNothing",
                 {kNote},
                 240,
                 [](RuleList& list) { return Walk(list, TempoFadeIn(120, 121), 100, 50); },
                 {kNote, MakeMeta(240, MetaEnd, 0), MakeMeta(30, MetaTempo, 69), MakeMeta(60, MetaTempo, 85),
                  MakeMeta(90, MetaTempo, 96), MakeMeta(120, MetaTempo, 100)}},
        WalkCase{"APointAtTheEndRecordsTimeIsWrittenNoneAfter",
                 {kNote},
                 90,
                 [](RuleList& list) { return Walk(list, TempoFadeIn(120, 121), 100, kNothingWritten); },
                 {kNote, MakeMeta(90, MetaEnd, 0), MakeMeta(0, MetaTempo, 50), MakeMeta(30, MetaTempo, 69),
                  MakeMeta(60, MetaTempo, 85), MakeMeta(90, MetaTempo, 96)}},
        WalkCase{"AGridStepOfZeroSkipsTheWalk",
                 {kNote},
                 240,
                 [](RuleList& list) {
                   ZoneGridWalk walk = TempoFadeIn(120, 121);
                   walk.step = 0;
                   return Walk(list, walk, 100, kNothingWritten);
                 },
                 {kNote, MakeMeta(240, MetaEnd, 0)}},
        WalkCase{"VisitedRecordsCanBeRewrittenFromTheZonesStartValue",
                 {kNote, MakeWheel(60, 3, 50)},
                 240,
                 [](RuleList& list) {
                   // Wheel fade-out over 0..120 toward +40 from 10, grid below 120: 10 + trunc(40 *
                   // (1 - s)) with s = sin((120 - t) pi / 240): 10 at 0 (no append), 13, 21, 34.
                   const ZoneCurve curve{SineZone{ZoneShape::FadeOut, 0, 120}, ZoneForm::WheelOffset, 40,
                                         kWheelValueRange};
                   const ZoneGridWalk walk{CurveRecordKind::Wheel(), 2, curve, 0, 120, 30, VisitedValue::Start};
                   return Walk(list, walk, 10, 10);
                 },
                 {kNote, MakeWheel(60, 3, 21), MakeMeta(240, MetaEnd, 0), MakeWheel(30, 2, 13),
                  MakeWheel(90, 2, 34)}},
        WalkCase{"ARecordOfTheKindInTheWindowSuppressesTheRestore",
                 {kNote, MakeMeta(100, MetaTempo, 90)},
                 240,
                 [](RuleList& list) {
                   return RestoreCurveValueAfterWindow(list, CurveRecordKind::Tempo(), 0, 1, 120, 100, 100, 70);
                 },
                 {kNote, MakeMeta(100, MetaTempo, 90), MakeMeta(240, MetaEnd, 0)}},
        WalkCase{"ARecordOfTheKindPastTheRestoreTimeDoesNot",
                 {kNote, MakeMeta(130, MetaTempo, 90)},
                 240,
                 [](RuleList& list) {
                   return RestoreCurveValueAfterWindow(list, CurveRecordKind::Tempo(), 0, 1, 120, 100, 100, 70);
                 },
                 {kNote, MakeMeta(130, MetaTempo, 90), MakeMeta(240, MetaEnd, 0), MakeMeta(120, MetaTempo, 100)}},
        WalkCase{"VelocitiesForwardFromTheZonesStartToItsEnd",
                 {MakeNote(0, 60, 100, 10, 0), MakeNote(120, 60, 100, 10, 0), MakeNote(180, 60, 100, 10, 5),
                  MakeNote(240, 60, 100, 10, 0), MakeNote(241, 60, 100, 10, 0)},
                 300,
                 [](RuleList& list) {
                   // A fade-in 120..240 from 50 %: 50, 85 at its quarter sine's middle, 100 at its end; the
                   // notes outside it (which the curve would give 0 and 99) are left alone.
                   const ZoneCurve curve{SineZone{ZoneShape::FadeIn, 120, 240}, ZoneForm::Percent, 50,
                                         kMidiValueRange};
                   ShapeVelocitiesForward(list, 0, curve, OnsetWindow{0, 300});
                   return true;
                 },
                 {MakeNote(0, 60, 100, 10, 0), MakeNote(120, 60, 50, 10, 0), MakeNote(180, 60, 85, 10, 5),
                  MakeNote(240, 60, 100, 10, 0), MakeNote(241, 60, 100, 10, 0), MakeMeta(300, MetaEnd, 0)}},
        WalkCase{"VelocitiesBackwardVisitTheListsFirstRecord",
                 {MakeNote(0, 60, 100, 10, 0), MakeNote(60, 60, 100, 10, 1), MakeNote(120, 60, 100, 10, 0)},
                 240,
                 [](RuleList& list) {
                   // A fade-out -120..120 to 50 %: 50 at 120, 69 at 60 (s = sin(pi/8)), 85 at 0 (sin(pi/4)).
                   const ZoneCurve curve{SineZone{ZoneShape::FadeOut, -120, 120}, ZoneForm::Percent, 50,
                                         kMidiValueRange};
                   ShapeVelocitiesBackward(list, 2, curve, OnsetWindow{0, 240});
                   return true;
                 },
                 {MakeNote(0, 60, 85, 10, 0), MakeNote(60, 60, 69, 10, 1), MakeNote(120, 60, 50, 10, 0),
                  MakeMeta(240, MetaEnd, 0)}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// records are in the list from the start; appended ones are added behind the end record after the
// tracker has been set up. expected is the tempo found before time 100.
struct LookUpCase {
  std::string name;
  std::vector<EventRecord> records;
  std::vector<EventRecord> appended;
  int32_t expected;
};

class LookUpBeforeZone : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpBeforeZone, TakesTheLatestRecordOfTheKind) {
  const LookUpCase& c = GetParam();
  FakeRuleSeam seam(c.records, 300);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  // The tracker starts one past the end record, so it sees only what the next line appends. It is
  // created before those records exist and picks them up during the look-up.
  AppendedCurveRecords appended(CurveRecordKind::Tempo(), list.endIndex() + 1);
  for (const EventRecord& record : c.appended) ASSERT_TRUE(list.AppendEvent(record));
  // The zone starts at 100 and the fall-back is 120. The start is exclusive for the list's own
  // records: a tempo at exactly 100 does not count, and the answer stays 120.
  EXPECT_EQ(ValueBeforeZone(list, 0, 100, CurveRecordKind::Tempo(), 120, appended), c.expected);
}

// An appended record wins only if it is later than what the list gave: 50 beats 10, 5 does not,
// and 0 does not beat the fall-back. The zone's start is no limit for it, so one at 200 wins
// although the zone starts at 100.
INSTANTIATE_TEST_SUITE_P(
    Table, LookUpBeforeZone,
    ::testing::Values(
        LookUpCase{"NoneGivesTheFallBack", {kNote, MakeMeta(100, MetaTempo, 90)}, {}, 120},
        LookUpCase{"TheLastBeforeTheZone", {MakeMeta(0, MetaTempo, 80), MakeMeta(50, MetaTempo, 90)}, {}, 90},
        LookUpCase{"ALaterAppendedRecordWins",
                   {MakeMeta(10, MetaTempo, 90)},
                   {MakeMeta(50, MetaTempo, 70), MakeWheel(60, 0, 5), MakeMeta(50, MetaTempo, 60)},
                   70},  // the first of equal times; other kinds do not count
        LookUpCase{"AnEarlierAppendedRecordDoesNot", {MakeMeta(10, MetaTempo, 90)}, {MakeMeta(5, MetaTempo, 70)}, 90},
        LookUpCase{"AnAppendedRecordAtZeroDoesNotBeatTheFallBack", {kNote}, {MakeMeta(0, MetaTempo, 70)}, 120},
        LookUpCase{"AnAppendedRecordPastTheZoneStillWins", {kNote}, {MakeMeta(200, MetaTempo, 70)}, 70}),
    [](const ::testing::TestParamInfo<LookUpCase>& info) { return info.param.name; });

// A tempo middle zone of 120 ticks centred on `position` % of the stretch
// 0..480, down to 50 % on a grid of 30: 120 * (1 - sin((R - m0) pi / 120) / 2).
std::vector<EventRecord> CentredMiddleTempo(MiddleRestore restore, int16_t position = 50) {
  FakeRuleSeam seam({kNote}, 480);
  RuleList list(seam, seam.capacity, seam.used);
  EXPECT_EQ(list.Lock(), ListLock::Locked);
  const Stretch stretch{0, 0, 0, 480, 0, 120, 0, 120, 0};
  const SineZones zones = MeasureZones(0, 480, ZoneWords{0, position, 25, 0}, MiddlePlacement::Centred);
  AppendedCurveRecords tempos(CurveRecordKind::Tempo(), 2);
  AppendedCurveRecords wheels(CurveRecordKind::Wheel(), 2);
  StretchZones shaper(list, stretch, zones, 30, restore, tempos, wheels);
  EXPECT_TRUE(shaper.ShapeTempo(ZoneTargets{100, 50, 100}));
  const std::vector<EventRecord> all = seam.Records();
  return std::vector<EventRecord>(all.begin() + 2, all.end());
}

TEST(StretchZones, AMiddleZoneCanEndWithARestore) {
  // The point at 180 works out at 120, the value already in force, and appends nothing. At 210 it
  // is 120 * 0.64645 = 77.57, cut to 77. The grid stops short of 300, the zone's exclusive end.
  const std::vector<EventRecord> middle = {MakeMeta(210, MetaTempo, 77), MakeMeta(240, MetaTempo, 60),
                                           MakeMeta(270, MetaTempo, 77)};
  EXPECT_EQ(CentredMiddleTempo(MiddleRestore::No), middle);
  std::vector<EventRecord> restored = middle;
  // Without the restore the tempo would stay at 77 from 270 on; with it, 120 returns at 300.
  restored.push_back(MakeMeta(300, MetaTempo, 120));
  EXPECT_EQ(CentredMiddleTempo(MiddleRestore::Yes), restored);
}

// Centred on 432, 372 to 492: the grid stops short of e0 = 480, where the
// tempo in force comes back, with a restore of the zone's own or without.
TEST(StretchZones, AMiddleZonePastTheStretchIsRestoredAtItsEnd) {
  const std::vector<EventRecord> cut = {MakeMeta(402, MetaTempo, 77), MakeMeta(432, MetaTempo, 60),
                                        MakeMeta(462, MetaTempo, 77), MakeMeta(480, MetaTempo, 120)};
  EXPECT_EQ(CentredMiddleTempo(MiddleRestore::No, 90), cut);
  EXPECT_EQ(CentredMiddleTempo(MiddleRestore::Yes, 90), cut);
}

TEST(StretchZones, KeepTheGridInsideTheStretch) {
  // A fade-out of 150 % of 100..220 starts at 40: from 120 down to 50 % on a grid of 30 from 100 on, 120 *
  // (1 - (1 - sin((220 - R) pi / 360)) / 2), then the restore at the stretch's end.
  FakeRuleSeam seam({MakeNote(100, 60, 100, 120, 0)}, 240);
  RuleList list(seam, seam.capacity, seam.used);
  ASSERT_EQ(list.Lock(), ListLock::Locked);
  const Stretch stretch{0, 0, 100, 220, 0, 120, 0, 120, 0};
  const SineZones zones = MeasureZones(100, 220, ZoneWords{0, 50, 0, 150}, MiddlePlacement::InRoom);
  AppendedCurveRecords tempos(CurveRecordKind::Tempo(), 2);
  AppendedCurveRecords wheels(CurveRecordKind::Wheel(), 2);
  StretchZones shaper(list, stretch, zones, 30, MiddleRestore::No, tempos, wheels);
  ASSERT_TRUE(shaper.ShapeTempo(ZoneTargets{100, 100, 50}));
  const std::vector<EventRecord> all = seam.Records();
  const std::vector<EventRecord> appended(all.begin() + 2, all.end());
  const std::vector<EventRecord> expected = {MakeMeta(100, MetaTempo, 111), MakeMeta(130, MetaTempo, 102),
                                             MakeMeta(160, MetaTempo, 90), MakeMeta(190, MetaTempo, 75),
                                             MakeMeta(220, MetaTempo, 120)};
  EXPECT_EQ(appended, expected);
}

}  // namespace
}  // namespace qv
