#include "k26_rule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k26_params_builder.h"
#include "list_case.h"
#include "run_merger.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;
using qvtest::ListCase;

class K26Rule : public ::testing::Test {
 protected:
  int32_t Run(FakeRuleSeam& seam, uint16_t meter = 0x0204) {
    return RunK26(seam.Call(&params, master, slot, meter, 120, 11), seam);
  }
  K26Params params = qvtest::OpenRunParams(3);
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// Notes of 60 ticks, 60 apart, on channel 2.
std::vector<EventRecord> RunOfKeys(std::vector<uint8_t> keys, uint32_t start = 0) {
  std::vector<EventRecord> notes;
  const uint8_t velocities[] = {40, 60, 80};
  for (size_t k = 0; k < keys.size(); ++k)
    notes.push_back(MakeNote(start + uint32_t(k) * 60, keys[k], velocities[k % 3], 60, 2));
  return notes;
}

TEST(WheelFromSemitones, ScalesBySemitonesOfTheRangeAndClamps) {
  struct Case {
    int32_t value, semitones;
    int16_t range;
    int32_t expected;
  };
  // 512 / 3 per semitone: 170.67 truncates to 170, -170.67 to -170 (-160
  // with the value 10); two up from 100 passes 255.
  const Case cases[] = {{0, 1, 3, 170}, {10, -1, 3, -160}, {100, 2, 4, 255}, {-100, -2, 4, -256}, {7, 0, 4, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(WheelFromSemitones(c.value, c.semitones, c.range), c.expected) << c.value << " " << c.semitones;
}

TEST_F(K26Rule, MergesARunIntoOneNoteAtItsMiddleKeyWithTheWheelFollowingIt) {
  FakeRuleSeam seam(RunOfKeys({60, 64, 62}), 180);
  ASSERT_EQ(seam.used, 32);
  ASSERT_EQ(Run(seam), 1);
  // Span 4 = wheelRange: middle key 62, 128 units a semitone. The onsets
  // carry -256, 255 (256 clamped) and 0; the last value is 0, so no centre
  // follows. Velocity (40 + 60 + 80) / 3, length 120 + 60.
  const std::vector<EventRecord> expected = {MakeWheel(0, 2, -256), MakeNote(0, 62, 60, 180, 2),
                                             MakeWheel(60, 2, 255), MakeWheel(120, 2, 0), MakeMeta(180, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.used, 40);
  EXPECT_EQ(seam.lockDepth, 0);
}

TEST_F(K26Rule, BendsTheListsWheelRecordsByTheLatestNote) {
  // The wheel at the first onset (20) is bent there by -2 semitones; the
  // one inside the first note (10) by its key too, and 10 is then the
  // value the later onsets bend: 255 (266 clamped) and 10, with the centre
  // restored at the run's end.
  std::vector<EventRecord> records = RunOfKeys({60, 64, 62});
  records.insert(records.begin() + 1, MakeWheel(30, 0, 10));
  records.insert(records.begin(), MakeWheel(0, 0, 20));
  FakeRuleSeam seam(records, 180);
  ASSERT_EQ(Run(seam), 1);
  const std::vector<EventRecord> expected = {
      MakeWheel(0, 0, -236), MakeNote(0, 62, 60, 180, 2), MakeWheel(30, 0, -246), MakeWheel(60, 2, 255),
      MakeWheel(120, 2, 10), MakeWheel(180, 2, 0),        MakeMeta(180, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K26Rule, LeavesARunWiderThanTheWheelRangeOrLongerThanANoteAsItIs) {
  struct Case {
    const char* name;
    std::vector<EventRecord> notes;
  };
  const Case cases[] = {
      {"keys spanning 5", RunOfKeys({60, 65, 62})},
      {"65601 ticks", {MakeNote(0, 60, 100, 60, 2), MakeNote(65000, 62, 100, 300, 2), MakeNote(65300, 61, 100, 301, 2)}},
  };
  for (const Case& c : cases) {
    FakeRuleSeam seam(c.notes, 65601);
    const std::vector<EventRecord> before = seam.Records();
    ASSERT_EQ(Run(seam), 1) << c.name;
    EXPECT_EQ(seam.Records(), before) << c.name;
  }
}

TEST_F(K26Rule, CentresTheWheelAtTheRunsEndUnlessTheListHasAWheelThere) {
  params = qvtest::OpenRunParams(2);
  struct Case {
    const char* name;
    std::vector<EventRecord> after;  // behind the run's two notes
    EventRecord atEnd;
  };
  const Case cases[] = {{"none there", {}, MakeWheel(120, 2, 0)},
                        {"the list's own", {MakeWheel(120, 5, 50)}, MakeWheel(120, 5, 50)}};
  for (const Case& c : cases) {
    std::vector<EventRecord> records = RunOfKeys({60, 62});
    records.insert(records.end(), c.after.begin(), c.after.end());
    FakeRuleSeam seam(records, 120);
    ASSERT_EQ(Run(seam), 1) << c.name;
    // Middle key 61: -128 and 128 at the onsets, velocity (40 + 60) / 2.
    const std::vector<EventRecord> expected = {MakeWheel(0, 2, -128), MakeNote(0, 61, 50, 120, 2),
                                               MakeWheel(60, 2, 128), c.atEnd, MakeMeta(120, MetaEnd, 0)};
    EXPECT_EQ(seam.Records(), expected) << c.name;
  }
}

TEST_F(K26Rule, AdjacentRunsShareOneWheelRecordAtTheSecondOnset) {
  params = qvtest::OpenRunParams(2);
  std::vector<EventRecord> records = RunOfKeys({60, 62});
  for (const EventRecord& r : RunOfKeys({60, 62}, 120)) records.push_back(r);
  FakeRuleSeam seam(records, 240);
  ASSERT_EQ(Run(seam), 1);
  // The first run's centre at 120 is the second run's first onset: it
  // takes that note's offset, -128, and no second record goes there.
  const std::vector<EventRecord> expected = {
      MakeWheel(0, 2, -128),   MakeNote(0, 61, 50, 120, 2),   MakeWheel(60, 2, 128),  MakeWheel(120, 2, -128),
      MakeNote(120, 61, 50, 120, 2), MakeWheel(180, 2, 128), MakeWheel(240, 2, 0), MakeMeta(240, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

TEST_F(K26Rule, StampsTheMergedNoteWithTheLevelKeepingItsChannel) {
  params.search.mark = 1;
  params.search.level = 9;
  FakeRuleSeam seam(RunOfKeys({62, 62, 62}), 180);
  ASSERT_EQ(Run(seam), 1);
  // No key moves: the wheel stays at centre and nothing is appended.
  EventRecord merged = MakeNote(0, 62, 60, 180, 2);
  merged.setPriority(9);
  EXPECT_EQ(seam.Records(), (std::vector<EventRecord>{merged, MakeMeta(180, MetaEnd, 0)}));
}

TEST_F(K26Rule, DoesNothingWhenItsSwitchesAreOffOrItCannotRun) {
  struct Case {
    const char* name;
    int off;  // a FeatureId, or -1: none
    bool offInMaster;
    int16_t wheelRange, noteCount, positionMode;
    uint16_t meter;
  };
  const Case cases[] = {
      {"wheel off in the master table", FeatureWheel, true, 4, 3, 0, 0x0204},
      {"durations off in the slot table", FeatureDurations, false, 4, 3, 0, 0x0204},
      {"wheel range 0", -1, true, 0, 3, 0, 0x0204},
      {"wheel range -1", -1, true, -1, 3, 0, 0x0204},
      {"nine notes", -1, true, 4, 9, 0, 0x0204},
      {"no notes", -1, true, 4, 0, 0, 0x0204},
      {"a bar of 0 ticks", -1, true, 4, 3, 1, 0x0000},
  };
  for (const Case& c : cases) {
    params = qvtest::OpenRunParams(c.noteCount);
    params.wheelRange = c.wheelRange;
    params.search.positionMode = c.positionMode;
    params.search.positionMax = 32767;
    FillCurve(params.tempoCurve, 0, 127, 150);
    master = AmountsOf(100, 0);
    slot = AmountsOf(100, 0);
    if (c.off >= 0) (c.offInMaster ? master : slot).pairs[c.off] = {0, 0};
    FakeRuleSeam seam(RunOfKeys({60, 64, 62}), 180);
    const std::vector<EventRecord> before = seam.Records();
    ASSERT_EQ(Run(seam, c.meter), 1) << c.name;
    EXPECT_EQ(seam.Records(), before) << c.name;
    EXPECT_EQ(seam.lockCalls, 0) << c.name;
  }
}

TEST_F(K26Rule, ShapesTheTempoAcrossTheRunAndRestoresIt) {
  FillCurve(params.tempoCurve, 0, 63, 110);
  FillCurve(params.tempoCurve, 64, 127, 90);
  std::vector<EventRecord> records = RunOfKeys({62, 62, 62});
  records.insert(records.begin(), MakeMeta(0, MetaTempo, 100));
  FakeRuleSeam seam(records, 180);
  ASSERT_EQ(Run(seam), 1);
  // Steps of 15 over 0..180: 110 up to 75, 90 from 90 (entry 64); the 100
  // in force at the end is restored there.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 110), MakeNote(0, 62, 60, 180, 2),
                                             MakeMeta(90, MetaTempo, 90), MakeMeta(180, MetaTempo, 100),
                                             MakeMeta(180, MetaEnd, 0)};
  EXPECT_EQ(seam.Records(), expected);
}

// A run starts from the list's own values, as the call received them: the
// run before may have rescaled a record, or been too long to merge.
// Two-note runs rising by two semitones (middle key 1 above the first, 128
// units a semitone), tempo 110 percent over entries 0 to 63 and 90 over 64
// to 127, in steps of 15.
class K26ValuesInForce : public K26Rule, public ::testing::WithParamInterface<ListCase> {};

TEST_P(K26ValuesInForce, AreTheListsOwn) {
  const ListCase& c = GetParam();
  params = qvtest::OpenRunParams(2);
  params.search.intervalMin[0] = params.search.intervalMax[0] = 2;
  FillCurve(params.tempoCurve, 0, 63, 110);
  FillCurve(params.tempoCurve, 64, 127, 90);
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.Records(), c.expected);
}

std::vector<EventRecord> Joined(std::vector<EventRecord> a, const std::vector<EventRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, K26ValuesInForce,
    ::testing::Values(
        // The first run (0 to 120) rescales the record at 90 (100, entry 96)
        // to 90 and restores 100 at 120; the second steps from that 100:
        // 110, 90 at 180, and 100 back. Middle key 61: -128 and 128 at the
        // onsets, the centre at each run's end.
        ListCase{"a record the run before rescaled",
                 Joined({MakeNote(0, 60, 40, 60, 2), MakeNote(60, 62, 60, 60, 2), MakeMeta(90, MetaTempo, 100)},
                        RunOfKeys({60, 62}, 120)),
                 240,
                 {MakeMeta(0, MetaTempo, 132), MakeWheel(0, 2, -128), MakeNote(0, 61, 50, 120, 2),
                  MakeMeta(60, MetaTempo, 108), MakeWheel(60, 2, 128), MakeMeta(90, MetaTempo, 90),
                  MakeMeta(120, MetaTempo, 100), MakeMeta(120, MetaTempo, 110), MakeWheel(120, 2, -128),
                  MakeNote(120, 61, 50, 120, 2), MakeMeta(180, MetaTempo, 90), MakeWheel(180, 2, 128),
                  MakeMeta(240, MetaTempo, 100), MakeWheel(240, 2, 0), MakeMeta(240, MetaEnd, 0)}},
        // The record at the first run's end keeps its restore away; the
        // second run rescales it, 100 to 110.
        ListCase{
            "a record at the next onset",
            Joined({MakeNote(0, 60, 40, 60, 2), MakeNote(60, 62, 60, 60, 2), MakeMeta(120, MetaTempo, 100)},
                   RunOfKeys({60, 62}, 120)),
            240,
            {MakeMeta(0, MetaTempo, 132), MakeWheel(0, 2, -128), MakeNote(0, 61, 50, 120, 2),
             MakeMeta(60, MetaTempo, 108), MakeWheel(60, 2, 128), MakeMeta(120, MetaTempo, 110),
             MakeWheel(120, 2, -128), MakeNote(120, 61, 50, 120, 2), MakeMeta(180, MetaTempo, 90),
             MakeWheel(180, 2, 128), MakeMeta(240, MetaTempo, 100), MakeWheel(240, 2, 0), MakeMeta(240, MetaEnd, 0)}},
        // The run from 0 ends 65600 ticks on, too long for one note, and is
        // passed over with its wheel of 100 read; the run at 70000 bends
        // from it: -28 and 228. The note at 65500 starts no run: the next
        // one is two semitones lower.
        ListCase{"a wheel inside a run too long to merge",
                 Joined({MakeNote(0, 60, 100, 60, 2), MakeWheel(1000, 0, 100), MakeNote(65500, 62, 100, 100, 2)},
                        RunOfKeys({60, 62}, 70000)),
                 70120,
                 {MakeNote(0, 60, 100, 60, 2), MakeWheel(1000, 0, 100), MakeNote(65500, 62, 100, 100, 2),
                  MakeMeta(70000, MetaTempo, 132), MakeWheel(70000, 2, -28), MakeNote(70000, 61, 50, 120, 2),
                  MakeMeta(70060, MetaTempo, 108), MakeWheel(70060, 2, 228), MakeMeta(70120, MetaTempo, 120),
                  MakeWheel(70120, 2, 0), MakeMeta(70120, MetaEnd, 0)}}));

TEST_F(K26Rule, AFullListIsFreedAndTheCallFails) {
  FakeRuleSeam seam(RunOfKeys({60, 64, 62}), 180, 1);
  EXPECT_EQ(Run(seam), 0);
  EXPECT_TRUE(seam.freed);
}

}  // namespace
}  // namespace qv
