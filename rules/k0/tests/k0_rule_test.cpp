/*
 * Runs RunK0 against a fake seam that holds the event list and counts seeds, draws and locks. A
 * table of cases, built from a neutral block with a few words changed, compares the whole
 * resulting list. Separate tests cover the feature gate, the strength draws, a full list, the end
 * record and an unusable controller number. Expected values are cut to whole numbers, not rounded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k0_rule.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;

// Both lengths are 0 and the percents 100, so this block shapes nothing by itself. Level 5
// protects notes of priority 5 and up.
constexpr K0Params kNeutral{0, 5, 0, 100, 100, 100, 0, 100, 100, 100};

EventRecord Tempo(uint32_t time, uint8_t bpm) { return MakeMeta(time, MetaTempo, bpm); }
EventRecord Expression(uint32_t time, uint8_t channel, uint8_t value) {
  return MakeController(time, channel, 11, value);
}
// The default priority of 0 is below level 5, so such a note leaves its zone free to be shaped.
EventRecord Note(uint32_t time, uint8_t velocity, uint8_t priority = 0) {
  EventRecord note = MakeNote(time, 60, velocity, 10, 0);
  note.setPriority(priority);
  return note;
}

struct K0Case {
  std::string name;
  K0Params params;
  uint16_t ticksPerQuarter;
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;  // without the end record
  int16_t tempoAmount = 100;          // the master table's
};

class K0Rule : public ::testing::TestWithParam<K0Case> {};

// Compares complete lists, so an extra, missing or misplaced record fails a case just as a wrong
// value does. The final lock depth of 0 shows that the locks taken were released.
TEST_P(K0Rule, ShapesTheIntroAndTheOutro) {
  const K0Case& c = GetParam();
  FeatureAmounts master = AmountsOf(100, 0);
  master.pairs[FeatureTempo].amount = c.tempoAmount;
  const FeatureAmounts slot = AmountsOf(100, 0);
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(RunK0(seam.Call(&c.params, master, slot, 0x0204, c.ticksPerQuarter, 11), seam), 1);
  std::vector<EventRecord> expected = c.expected;
  expected.push_back(MakeMeta(c.endTime, MetaEnd, 0));
  EXPECT_EQ(seam.Records(), expected);
  EXPECT_EQ(seam.lockDepth, 0);
}

// Takes pointers to members with their values. Words not named stay neutral, and a word named
// twice keeps the later value.
K0Params With(std::initializer_list<std::pair<int16_t K0Params::*, int16_t>> words) {
  K0Params params = kNeutral;
  for (const auto& [word, value] : words) params.*word = value;
  return params;
}

// Eight sixteenths of 30 ticks make an intro of 240. Halfway, at 120, the tempo is 120 * (1 - (1 -
// 0.7071) / 2) = 102.4, written as 102.
const K0Params kIntroTempo = With({{&K0Params::introLength, 8}, {&K0Params::introTempo, 50}});
const K0Params kShortIntroTempo = With({{&K0Params::introLength, 1}, {&K0Params::introTempo, 75}});
// With the end at 240 the zones are 0..60 and 180..240. A note at 90 lies in neither, and one at
// 30 or 210 sits halfway through its fade, at 85.
const K0Params kVelocities = With({{&K0Params::introLength, 2},
                                   {&K0Params::introVelocity, 50},
                                   {&K0Params::outroLength, 2},
                                   {&K0Params::outroVelocity, 50}});
// With 80 in force, tick 195 is 45 ticks before the end of a 60-tick outro: 80 * (1 - (1 - sin(45
// pi / 120)) / 2) = 76.96, written as 76.
const K0Params kOutroExpression = With({{&K0Params::outroLength, 2}, {&K0Params::outroExpression, 50}});
const K0Params kIntroExpression = With({{&K0Params::introLength, 1}, {&K0Params::introExpression, 50}});
// The mark gives the notes of a shaped zone priority 5. With the end at 120 the outro is 90..120,
// so a note at 105 gets velocity 85 and the stamp, while one at 20 in a protected intro gets
// neither.
const K0Params kMarkedVelocities = With({{&K0Params::mark, 1},
                                         {&K0Params::introLength, 1},
                                         {&K0Params::introVelocity, 50},
                                         {&K0Params::outroLength, 1},
                                         {&K0Params::outroVelocity, 50}});
// Four sixteenths are 120 ticks, twice the length of the list this is used on, which puts the
// outro's start at -60.
const K0Params kLongOutroTempo = With({{&K0Params::outroLength, 4}, {&K0Params::outroTempo, 50}});
// Separates what depends on the grid from what does not: at 4 ticks a quarter the intro is 4 ticks
// long but the step, 4 >> 3, is 0, so velocities change and no tempo is written.
const K0Params kIntroVelocityAndTempo =
    With({{&K0Params::introLength, 4}, {&K0Params::introVelocity, 50}, {&K0Params::introTempo, 50}});

// Tick resolution 120: a sixteenth is 30 ticks, the grid 15.
INSTANTIATE_TEST_SUITE_P(
    Table, K0Rule,
    ::testing::Values(
        // 120 * (1 - (1 - sin(R pi / 480)) / 2) at R = 0, 15, ..., 240.
        K0Case{"TheIntroTempoRisesFromHalfBackToTheValueInForce",
               kIntroTempo,
               120,
               {Note(0, 100)},
               480,
               {Tempo(0, 60), Note(0, 100), Tempo(15, 65), Tempo(30, 71), Tempo(45, 77), Tempo(60, 82),
                Tempo(75, 88), Tempo(90, 93), Tempo(105, 98), Tempo(120, 102), Tempo(135, 106), Tempo(150, 109),
                Tempo(165, 112), Tempo(180, 115), Tempo(195, 117), Tempo(210, 118), Tempo(225, 119),
                Tempo(240, 120)}},
        // 75 at amount 50 is trunc(-12.5 + 100) = 87: 104 at tick 0, not 105.
        K0Case{"ThePercentIsCombinedWithTheHundredAddedFirst",
               kShortIntroTempo,
               120,
               {Note(0, 100)},
               240,
               {Tempo(0, 104), Note(0, 100), Tempo(15, 115), Tempo(30, 120)},
               50},
        // Intro 0..60 and outro 180..240, each a quarter sine to 50 %.
        K0Case{"VelocitiesFadeInAndOut",
               kVelocities,
               120,
               {Note(0, 100), Note(30, 100), Note(60, 100), Note(90, 100), Note(180, 100), Note(210, 100),
                Note(240, 100)},
               240,
               {Note(0, 50), Note(30, 85), Note(60, 100), Note(90, 100), Note(180, 100), Note(210, 85),
                Note(240, 50)}},
        // From the value in force before 180 (80) to 50 % of it at the end record's time; controller 7 and
        // the first note's channel 3 for the appended records.
        K0Case{"TheOutroExpressionEndsOnItsPercentAtTheEnd",
               kOutroExpression,
               120,
               {MakeNote(0, 60, 100, 10, 3), Expression(100, 0, 80), MakeController(200, 0, 7, 90)},
               240,
               {MakeNote(0, 60, 100, 10, 3), Expression(100, 0, 80), Expression(195, 3, 76),
                MakeController(200, 0, 7, 90), Expression(210, 3, 68), Expression(225, 3, 55),
                Expression(240, 3, 40)}},
        K0Case{"TheIntroAlwaysWritesTickZero",
               kIntroExpression,
               120,
               {Note(0, 100)},
               240,
               {Expression(0, 0, 50), Note(0, 100), Expression(15, 0, 85), Expression(30, 0, 100)}},
        K0Case{"AProtectedNoteInTheIntroLeavesItAloneButNotTheOutro",
               kMarkedVelocities,
               120,
               {Note(0, 100, 5), Note(20, 100), Note(105, 100)},
               120,
               {Note(0, 100, 5), Note(20, 100), Note(105, 85, 5)}},
        K0Case{"AProtectedNoteInTheOutroLeavesItAloneButNotTheIntro",
               kMarkedVelocities,
               120,
               {Note(0, 100, 1), Note(105, 100, 7)},
               120,
               {Note(0, 50, 5), Note(105, 100, 7)}},
        // B = 60 - 120: the grid starts at tick 0, 120 * (1 - (1 - sin((60 - R) pi / 240)) / 2).
        K0Case{"AnOutroLongerThanTheListStartsAtTickZero",
               kLongOutroTempo,
               120,
               {Note(0, 100)},
               60,
               {Tempo(0, 102), Note(0, 100), Tempo(15, 93), Tempo(30, 82), Tempo(45, 71), Tempo(60, 60)}},
        // Below 8 ticks a quarter the grid step is 0: no tempo, the velocities still follow the intro 0..4.
        K0Case{"AResolutionBelowEightLeavesTheGridsOut",
               kIntroVelocityAndTempo,
               4,
               {Note(0, 100), Note(2, 100), Note(4, 100)},
               8,
               {Note(0, 50), Note(2, 85), Note(4, 100)}},
        // Below 4 the zones are 0 ticks long.
        K0Case{"AResolutionBelowFourLeavesEverything",
               kIntroVelocityAndTempo,
               3,
               {Note(0, 100), Note(2, 100)},
               8,
               {Note(0, 100), Note(2, 100)}},
        K0Case{"AResolutionOfZeroLeavesEverything",
               kIntroVelocityAndTempo,
               0,
               {Note(0, 100), Note(2, 100)},
               8,
               {Note(0, 100), Note(2, 100)}}),
    [](const ::testing::TestParamInfo<K0Case>& info) { return info.param.name; });

// The durations pair gates the whole rule although no duration is changed. No draws and no locks
// show that the call ended before the strengths were chosen.
TEST(K0Gate, TheDurationsPairOffLeavesTheListUnlocked) {
  FeatureAmounts slot = AmountsOf(100, 0);
  slot.pairs[FeatureDurations] = {0, 0};
  const FeatureAmounts master = AmountsOf(100, 0);
  FakeRuleSeam seam({Note(0, 100)}, 240);
  EXPECT_EQ(RunK0(seam.Call(&kVelocities, master, slot), seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);
  EXPECT_EQ(seam.drawsTaken, 0);
}

// Slot amounts of 100 do not help while the master's are 0: the three shaping features are off,
// and the open gate has nothing to let through.
TEST(K0Gate, TheDurationsPairAloneLeavesTheListUnlocked) {
  FeatureAmounts master = AmountsOf(0, 0);
  master.pairs[FeatureDurations] = {100, 0};
  const FeatureAmounts slot = AmountsOf(100, 0);
  FakeRuleSeam seam({Note(0, 100)}, 240);
  EXPECT_EQ(RunK0(seam.Call(&kVelocities, master, slot), seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);
}

// Scripts every draw as 0 in one run and as 32767 in the other. The same list must come out of
// both, since the percents are combined from the master amount without the drawn strength.
TEST(K0Strengths, AreDrawnOncePerPercentAndLeaveTheResultAlone) {
  const FeatureAmounts amounts = AmountsOf(100, 50);
  std::vector<EventRecord> results[2];
  const std::initializer_list<int> scripts[2] = {{0, 0, 0, 0, 0, 0}, {32767, 32767, 32767, 32767, 32767, 32767}};
  for (int run = 0; run < 2; ++run) {
    FakeRuleSeam seam({Note(0, 100), Note(200, 100)}, 240);
    seam.Script(scripts[run]);
    ASSERT_EQ(RunK0(seam.Call(&kVelocities, amounts, amounts), seam), 1);
    EXPECT_EQ(seam.seeds, 1);
    EXPECT_EQ(seam.drawsTaken, 6);  // two percents each of tempo, velocity and expression
    results[run] = seam.Records();
  }
  EXPECT_EQ(results[0], results[1]);
  // Rules out that the two runs agree merely because nothing was shaped.
  EXPECT_EQ(results[0][0], Note(0, 50));
}

// No spare capacity leaves no room for the tempo point at tick 0, so the curve walk fails and the
// call returns 0.
TEST(K0Rule, AFullListFailsTheCallWithTheListFreed) {
  const FeatureAmounts amounts = AmountsOf(100, 0);
  FakeRuleSeam seam({Note(0, 100)}, 240, 0);
  EXPECT_EQ(RunK0(seam.Call(&kIntroTempo, amounts, amounts), seam), 0);
  EXPECT_TRUE(seam.freed);
}

TEST(K0Rule, LeavesTheEndRecordWhereItIs) {
  // A note sounding past the end record: the appended tempos do not move it.
  const FeatureAmounts amounts = AmountsOf(100, 0);
  FakeRuleSeam seam({MakeNote(0, 60, 100, 500, 0)}, 240);
  ASSERT_EQ(RunK0(seam.Call(&kShortIntroTempo, amounts, amounts), seam), 1);
  EXPECT_EQ(seam.Records().back(), MakeMeta(240, MetaEnd, 0));
}

// Expression is switched off for the call while tempo and velocity stay on with neutral percents,
// so the list is still processed and must come back unchanged.
TEST(K0Rule, WithoutAControllerNumberForExpressionLeavesTheExpression) {
  // 0x80 or more would sort as a meta record, behind the end record.
  const FeatureAmounts amounts = AmountsOf(100, 0);
  FakeRuleSeam seam({Note(0, 100)}, 240);
  ASSERT_EQ(RunK0(seam.Call(&kIntroExpression, amounts, amounts, 0x0204, 120, 0x80), seam), 1);
  EXPECT_EQ(seam.Records(), (std::vector<EventRecord>{Note(0, 100), MakeMeta(240, MetaEnd, 0)}));
}

}  // namespace
}  // namespace qv
