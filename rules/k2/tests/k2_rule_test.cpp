#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k2_rule.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;

// Runs of 3 to 4 notes, steps of 1 to 12 semitones and gaps up to 64
// sixteenths; every zone word off, every percent 100.
constexpr K2Params kBase{0,   5, 3,   4,   1, 12, 0, 64, 0, 100, 100, 0, 50, 0,
                         100, 100, 0, 0, 100, 100, 0, 0, 0, 0,   0,   0, 0,  0};

// Copies kBase and overwrites only the named words, so a case shows just what differs from the
// neutral block. Each pair holds a member pointer and its value; a word named twice keeps the
// later value.
K2Params With(std::initializer_list<std::pair<int16_t K2Params::*, int16_t>> words) {
  K2Params params = kBase;
  for (const auto& [word, value] : words) params.*word = value;
  return params;
}

// The defaults make a full quarter at 120 ticks, so notes 120 ticks apart touch without
// overlapping. The legato cases pass shorter durations to open gaps that the rule can close.
EventRecord Note(uint32_t time, uint8_t key, uint8_t velocity = 100, uint16_t duration = 120, uint8_t channel = 0) {
  return MakeNote(time, key, velocity, duration, channel);
}
EventRecord Tempo(uint32_t time, uint8_t bpm) { return MakeMeta(time, MetaTempo, bpm); }

// One phrase 0..480 at 120 ticks a quarter: the grid step is 15.
const std::vector<EventRecord> kPhrase = {Note(0, 60), Note(120, 62), Note(240, 64), Note(360, 65)};

// Replaces velocities in order on a copy of the notes. The list must hold at least one value per
// note, because the iterator is advanced without a bound check.
std::vector<EventRecord> WithVelocities(std::vector<EventRecord> notes, std::initializer_list<uint8_t> velocities) {
  auto v = velocities.begin();
  for (EventRecord& note : notes) note.data1 = *v++;
  return notes;
}

// The first list is taken by value, so the shared kPhrase stays unchanged. Nothing is sorted here:
// the second list must continue the first in the order the comparison expects.
std::vector<EventRecord> Join(std::vector<EventRecord> a, const std::vector<EventRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct K2Case {
  std::string name;
  K2Params params;
  std::vector<FeatureId> pairsOn;  // (100, 0) in both tables; the others (0, 0)
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;  // with the end record
  uint16_t ticksPerQuarter = 120;
};

// Starts from all pairs at (0, 0), so a feature the case does not name cannot add records that the
// expected list lacks.
FeatureAmounts PairsOn(const std::vector<FeatureId>& features) {
  FeatureAmounts table = AmountsOf(0, 0);
  for (FeatureId feature : features) table.pairs[feature] = {100, 0};
  return table;
}

class K2Rule : public ::testing::TestWithParam<K2Case> {};

TEST_P(K2Rule, ShapesEachPhrase) {
  const K2Case& c = GetParam();
  const FeatureAmounts amounts = PairsOn(c.pairsOn);
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(RunK2(seam.Call(&c.params, amounts, amounts, 0x0204, c.ticksPerQuarter), seam), 1);
  EXPECT_EQ(seam.Records(), c.expected);
  EXPECT_EQ(seam.lockDepth, 0);
}

const EventRecord kEnd480 = MakeMeta(480, MetaEnd, 0);
// A lone note after the phrase: too short a run, it stays as it is.
const EventRecord kLaterNote = Note(900, 67);
const EventRecord kEnd1020 = MakeMeta(1020, MetaEnd, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, K2Rule,
    ::testing::Values(
        // a = 240: 100 * (1 - (1 - sin(t pi / 480)) / 2) at 0 and 120.
        K2Case{"TheVelocityFadesIn",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}}),
               {FeatureVelocity},
               kPhrase,
               480,
               Join(WithVelocities(kPhrase, {50, 85, 100, 100}), {kEnd480})},
        K2Case{"APhraseOfFourQuartersHasLengthFactorOne",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}, {&K2Params::lengthScaled, 1}}),
               {FeatureVelocity},
               kPhrase,
               480,
               Join(WithVelocities(kPhrase, {50, 85, 100, 100}), {kEnd480})},
        // Eight quarters: 75 % becomes 100 - 2 * 25.
        K2Case{"APhraseOfEightQuartersDoublesTheDeviation",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 75}, {&K2Params::lengthScaled, 1}}),
               {FeatureVelocity},
               {Note(0, 60, 100, 240), Note(240, 62, 100, 240), Note(480, 64, 100, 240), Note(720, 65, 100, 240)},
               960,
               {Note(0, 60, 50, 240), Note(240, 62, 85, 240), Note(480, 64, 100, 240), Note(720, 65, 100, 240),
                MakeMeta(960, MetaEnd, 0)}},
        // b = 360: 120 * (1 - (1 - sin((480 - R) pi / 240)) / 5) below 480, then the restore.
        K2Case{"TheTempoFadesOutAndIsRestoredAtTheEnd",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutTempo, 80}}),
               {FeatureTempo},
               kPhrase,
               480,
               Join(kPhrase, {Tempo(375, 119), Tempo(390, 118), Tempo(405, 115), Tempo(420, 112), Tempo(435, 109),
                              Tempo(450, 105), Tempo(465, 100), Tempo(480, 120), kEnd480})},
        // The tempo at 370 is rescaled on the way (then 375 adds nothing); only a record at e0 keeps the
        // restore away.
        K2Case{"ATempoBetweenTheLastNoteAndTheEndLetsTheRestoreFollow",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutTempo, 80}}),
               {FeatureTempo},
               Join(kPhrase, {Tempo(370, 120), kLaterNote}),
               1020,
               Join(kPhrase, {Tempo(370, 119), Tempo(390, 118), Tempo(405, 115), Tempo(420, 112), Tempo(435, 109),
                              Tempo(450, 105), Tempo(465, 100), Tempo(480, 120), kLaterNote, kEnd1020})},
        K2Case{"ATempoAtTheEndKeepsTheRestoreAway",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutTempo, 80}}),
               {FeatureTempo},
               Join(kPhrase, {Tempo(480, 90)}),
               480,
               Join(kPhrase, {Tempo(375, 119), Tempo(390, 118), Tempo(405, 115), Tempo(420, 112), Tempo(435, 109),
                              Tempo(450, 105), Tempo(465, 100), Tempo(480, 90), kEnd480})},
        // b = 360: 0 + trunc(40 * (1 - sin((480 - R) pi / 240))) on channel 0; the wheel of channel 9 at 365 is
        // rewritten from the 0 before the zone and keeps no restore away.
        K2Case{"AWheelOfAnotherChannelBeforeTheEndLetsTheRestoreFollow",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutWheel, 40}}),
               {FeatureWheel},
               Join(kPhrase, {MakeWheel(365, 9, 0), kLaterNote}),
               1020,
               Join(kPhrase, {MakeWheel(365, 9, 0), MakeWheel(390, 0, 3), MakeWheel(405, 0, 6), MakeWheel(420, 0, 11),
                              MakeWheel(435, 0, 17), MakeWheel(450, 0, 24), MakeWheel(465, 0, 32), MakeWheel(480, 0, 0),
                              kLaterNote, kEnd1020})},
        // The first phrase's last note sounds to 540, over the second phrase's start: its fade-out from
        // b = 405, 120 * (1 - (1 - sin((540 - R) pi / 270)) / 5), rescales the tempo of 100 at 420 to 99 and
        // restores 100 at 540. The second phrase reads that record as the list gave it: its fade-out from
        // b = 630, from the 100 appended at 540, ends with the list's 100 at 720, not the 99.
        K2Case{"APhraseUnderTheLastOnesNoteRestoresTheListsOwnTempo",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutTempo, 80}}),
               {FeatureTempo},
               {Note(0, 60), Note(120, 62), Note(240, 64, 100, 300), Note(360, 65), Tempo(420, 100), Note(480, 67),
                Note(600, 69)},
               720,
               {Note(0, 60),     Note(120, 62),   Note(240, 64, 100, 300), Note(360, 65),   Tempo(420, 99),
                Tempo(435, 98),  Tempo(450, 97),  Tempo(465, 95),          Tempo(480, 92),  Note(480, 67),
                Tempo(495, 90),  Tempo(510, 86),  Tempo(525, 83),          Tempo(540, 100), Note(600, 69),
                Tempo(645, 99),  Tempo(660, 97),  Tempo(675, 94),          Tempo(690, 90),  Tempo(705, 85),
                Tempo(720, 100), MakeMeta(720, MetaEnd, 0)}},
        // b = 360, from the 255 before it: 255 + 1 + 39 * (1 - s) is 255 at every grid point, so nothing is
        // appended and the wheel of 0 at 400 is rewritten to 255; the 0 in force at e0 comes back there.
        K2Case{"AWheelFadeOutHeldAtItsLimitRestoresTheValueAtTheEnd",
               With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutWheel, 40}}),
               {FeatureWheel},
               Join({MakeWheel(0, 0, 255)}, Join(kPhrase, {MakeWheel(400, 0, 0)})),
               480,
               Join({MakeWheel(0, 0, 255)}, Join(kPhrase, {MakeWheel(400, 0, 255), MakeWheel(480, 0, 0), kEnd480}))},
        // a = 720 on a grid of 120: 120 * (1 - (1 - sin(R pi / 1440)) / 2) below e0, which restores the 120.
        K2Case{"AFadeInLongerThanThePhraseIsRestoredAtItsEnd",
               With({{&K2Params::fadeInLength, 150}, {&K2Params::fadeInTempo, 50}}),
               {FeatureTempo},
               kPhrase,
               480,
               {Tempo(0, 60), Note(0, 60), Tempo(120, 75), Note(120, 62), Tempo(240, 90), Note(240, 64),
                Tempo(360, 102), Note(360, 65), Tempo(480, 120), kEnd480},
               960},
        // a = 960 on a grid of 120: trunc(-60 * (1 - sin(R pi / 1920))) up to the -256 at 360, which the
        // fade-in leaves there; the fade-out from b = 360 starts from the -37 appended at 240 and, at +1, writes
        // -37 over it. The fade-in's restore brings the -256 back at e0.
        K2Case{"AFadeInLongerThanThePhraseIsRestoredWhateverItsLastValue",
               With({{&K2Params::fadeInLength, 200},
                     {&K2Params::fadeInWheel, -60},
                     {&K2Params::fadeOutLength, 25},
                     {&K2Params::fadeOutWheel, -1}}),
               {FeatureWheel},
               {Note(0, 60), Note(120, 62), Note(240, 64), MakeWheel(360, 0, -256), Note(360, 65)},
               480,
               {MakeWheel(0, 0, -60), Note(0, 60), MakeWheel(120, 0, -48), Note(120, 62), MakeWheel(240, 0, -37),
                Note(240, 64), MakeWheel(360, 0, -37), Note(360, 65), MakeWheel(480, 0, -256), kEnd480},
               960},
        // a = 720: the note at 600 after the phrase keeps its velocity.
        K2Case{"AFadeInLongerThanThePhraseShapesOnlyItsNotes",
               With({{&K2Params::fadeInLength, 150}, {&K2Params::fadeInVelocity, 50}}),
               {FeatureVelocity},
               Join(kPhrase, {Note(600, 67)}),
               720,
               Join(WithVelocities(kPhrase, {50, 62, 75, 85}), {Note(600, 67), MakeMeta(720, MetaEnd, 0)})},
        // a = 120 on the grid: the last point writes the unscaled tempo back.
        K2Case{"TheTempoFadeInEndsOnTheValueInForce",
               With({{&K2Params::fadeInLength, 25}, {&K2Params::fadeInTempo, 80}}),
               {FeatureTempo},
               kPhrase,
               480,
               {Tempo(0, 96), Note(0, 60), Tempo(15, 100), Tempo(30, 105), Tempo(45, 109), Tempo(60, 112),
                Tempo(75, 115), Tempo(90, 118), Tempo(105, 119), Tempo(120, 120), Note(120, 62), Note(240, 64),
                Note(360, 65), kEnd480}},
        // 20 * (1 - sin(R pi / 240)), ending on the wheel in force.
        K2Case{"TheWheelFadesInAndEndsOnItsValue",
               With({{&K2Params::fadeInLength, 25}, {&K2Params::fadeInWheel, 20}}),
               {FeatureWheel},
               kPhrase,
               480,
               {MakeWheel(0, 0, 20), Note(0, 60), MakeWheel(15, 0, 16), MakeWheel(30, 0, 12), MakeWheel(45, 0, 8),
                MakeWheel(60, 0, 5), MakeWheel(75, 0, 3), MakeWheel(90, 0, 1), MakeWheel(105, 0, 0), Note(120, 62),
                Note(240, 64), Note(360, 65), kEnd480}},
        K2Case{"ARunShorterThanTheMinimumIsLeft",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}, {&K2Params::notesMin, 5},
                     {&K2Params::notesMax, 8}}),
               {FeatureVelocity},
               kPhrase,
               480,
               Join(kPhrase, {kEnd480})},
        // 60 62 turns at 61: the run from 60 is dropped, the turning note 62 opens the phrase 120..600.
        K2Case{"ARunEndingOnATurnIsRetriedFromTheTurningNote",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}, {&K2Params::oneDirection, 1},
                     {&K2Params::notesMax, 8}}),
               {FeatureVelocity},
               {Note(0, 60), Note(120, 62), Note(240, 61), Note(360, 59), Note(480, 57)},
               600,
               {Note(0, 60), Note(120, 62, 50), Note(240, 61, 85), Note(360, 59), Note(480, 57),
                MakeMeta(600, MetaEnd, 0)}},
        K2Case{"LevelZeroMakesSingleNotePhrases",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}, {&K2Params::level, 0},
                     {&K2Params::notesMin, 1}}),
               {FeatureVelocity},
               kPhrase,
               480,
               Join(WithVelocities(kPhrase, {50, 50, 50, 50}), {kEnd480})},
        // e0 = 420, split 210: the two notes before it reach the next onset.
        K2Case{"LegatoActsByItsSwitchWithTheDurationsPairOff",
               With({{&K2Params::legatoFirst, 1}}),
               {},
               {Note(0, 60, 100, 60), Note(120, 62, 100, 60), Note(240, 64, 100, 60), Note(360, 65, 100, 60)},
               480,
               {Note(0, 60, 100, 120), Note(120, 62, 100, 120), Note(240, 64, 100, 60), Note(360, 65, 100, 60),
                kEnd480}},
        K2Case{"LegatoStopsAtThePhrasesEnd",
               With({{&K2Params::legatoSecond, 1}}),
               {},
               {Note(0, 60, 100, 60), Note(120, 62, 100, 60), Note(240, 64, 100, 60), Note(360, 65, 100, 60)},
               480,
               {Note(0, 60, 100, 60), Note(120, 62, 100, 60), Note(240, 64, 100, 120), Note(360, 65, 100, 60),
                kEnd480}},
        // The note at 360 reaches the note of channel 5 at 400 before its own end: it keeps its length.
        K2Case{"LegatoNeverShortensANote",
               With({{&K2Params::legatoSecond, 1}}),
               {},
               {Note(0, 60), Note(120, 62), Note(240, 64), Note(360, 65, 100, 200), Note(400, 70, 100, 10, 5)},
               600,
               {Note(0, 60), Note(120, 62), Note(240, 64), Note(360, 65, 100, 200), Note(400, 70, 100, 10, 5),
                MakeMeta(600, MetaEnd, 0)}},
        K2Case{"AListWithoutNotesIsLeft",
               With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInTempo, 50}}),
               {FeatureTempo},
               {Tempo(0, 100), MakeController(60, 0, 7, 10)},
               480,
               {Tempo(0, 100), MakeController(60, 0, 7, 10), kEnd480}},
        K2Case{"ALegatoLengthIsHeldToSixteenBits",
               With({{&K2Params::legatoFirst, 1}, {&K2Params::middlePosition, 100}, {&K2Params::notesMin, 2},
                     {&K2Params::notesMax, 2}, {&K2Params::gapMax, 32767}}),
               {},
               {Note(0, 60, 100, 10), Note(70000, 62, 100, 10)},
               70100,
               {Note(0, 60, 100, 0xFFFF), Note(70000, 62, 100, 10), MakeMeta(70100, MetaEnd, 0)}},
        K2Case{"TheDurationsPairAloneRepairsTheEndRecord",
               kBase,
               {FeatureDurations},
               kPhrase,
               400,
               Join(kPhrase, {kEnd480})},
        K2Case{"TheStampKeepsTheChannelAndSparesNotesOutsidePhrases",
               With({{&K2Params::mark, 1}, {&K2Params::fadeInLength, 50}}),
               {FeatureVelocity},
               {Note(0, 60, 100, 120, 3), Note(120, 62, 100, 120, 3), Note(240, 64, 100, 120, 3),
                Note(360, 65, 100, 120, 3), MakeNote(480, 66, 100, 120, 4)},
               600,
               [] {
                 std::vector<EventRecord> stamped = {Note(0, 60, 100, 120, 3), Note(120, 62, 100, 120, 3),
                                                     Note(240, 64, 100, 120, 3), Note(360, 65, 100, 120, 3)};
                 for (EventRecord& note : stamped) note.setPriority(5);
                 EventRecord outside = MakeNote(480, 66, 100, 120, 4);
                 return Join(stamped, {outside, MakeMeta(600, MetaEnd, 0)});
               }()}),
    [](const ::testing::TestParamInfo<K2Case>& info) { return info.param.name; });

// With a randomness of 50 the strengths may vary with the draws, yet the zone velocities must come
// out the same. All pairs are on here, but the tempo and wheel words are neutral, so no such
// records are expected.
TEST(K2Strengths, AreDrawnPerZoneValueAndLeaveTheResultAlone) {
  const K2Params params = With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}});
  const FeatureAmounts amounts = AmountsOf(100, 50);
  std::vector<EventRecord> results[2];
  for (int draw : {0, 1}) {
    FakeRuleSeam seam(kPhrase, 480);
    // The scripted draws are all 0 in the first pass and all 32767 in the second, to push the
    // strengths as far apart as these values can.
    seam.Script({draw * 32767, draw * 32767, draw * 32767, draw * 32767, draw * 32767, draw * 32767});
    ASSERT_EQ(RunK2(seam.Call(&params, amounts, amounts), seam), 1);
    EXPECT_EQ(seam.drawsTaken, 9);  // three zones each of tempo, velocity and wheel
    results[draw] = seam.Records();
  }
  // Equality alone would also hold for two equally wrong results, so the next check pins the
  // values: 100 * (1 - (1 - sin(pi / 4)) / 2) = 85.4 gives the 85 at tick 120.
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(results[0], Join(WithVelocities(kPhrase, {50, 85, 100, 100}), {kEnd480}));
}

// Durations must be switched off here, because that pair alone makes the rule work on the list to
// repair its end record. The other pairs stay on, which shows that they start no work while the
// zone lengths are 0.
TEST(K2Gate, NothingToDoLeavesTheListUnlocked) {
  const FeatureAmounts amounts = AmountsOf(100, 0);
  FakeRuleSeam seam(kPhrase, 480);
  FeatureAmounts noDurations = amounts;
  noDurations.pairs[FeatureDurations] = {0, 0};
  EXPECT_EQ(RunK2(seam.Call(&kBase, noDurations, noDurations), seam), 1);  // no zone word, no legato
  EXPECT_EQ(seam.lockCalls, 0);
}

// The pair has to count as on, or the gate would skip the feature and the zero amount would never
// be tested. The call still succeeds, and the 50 percent fade-in leaves the velocities at 100.
TEST(K2Gate, AMasterAmountOfZeroLeavesTheFeature) {
  const K2Params params = With({{&K2Params::fadeInLength, 50}, {&K2Params::fadeInVelocity, 50}});
  FeatureAmounts master = PairsOn({FeatureVelocity});
  master.pairs[FeatureVelocity] = {0, 10};  // on, through its randomness
  const FeatureAmounts slot = PairsOn({FeatureVelocity});
  FakeRuleSeam seam(kPhrase, 480);
  ASSERT_EQ(RunK2(seam.Call(&params, master, slot), seam), 1);
  EXPECT_EQ(seam.Records(), Join(kPhrase, {kEnd480}));
}

// The last seam argument, 0, leaves no room for the tempo records that the fade-out must add. The
// result is 0 instead of 1, and the list is gone, so its records cannot be compared afterwards.
TEST(K2Rule, AFullListFailsTheCallWithTheListFreed) {
  const K2Params params = With({{&K2Params::fadeOutLength, 25}, {&K2Params::fadeOutTempo, 80}});
  const FeatureAmounts amounts = PairsOn({FeatureTempo});
  FakeRuleSeam seam(kPhrase, 480, 0);
  EXPECT_EQ(RunK2(seam.Call(&params, amounts, amounts), seam), 0);
  EXPECT_TRUE(seam.freed);
}

}  // namespace
}  // namespace qv
