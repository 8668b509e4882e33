// The release shaper through both of its bindings, K14 and K35 (its
// durations bound to a variable amount equal to the table's own), on one
// table, and what K35's binding changes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k14_rule.h"
#include "k35_rule.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;

// Marker mode; the release point 60 ticks before a segment's end, the fade
// two sixteenths (60 ticks at 120 a quarter) before it, records every 20.
constexpr ReleaseParams kBase{0, 5, 60, {0, 0}, 1, 0, 4, 100, 0, 20};

ReleaseParams With(std::initializer_list<std::pair<int16_t ReleaseParams::*, int16_t>> words) {
  ReleaseParams params = kBase;
  for (const auto& [word, value] : words) params.*word = value;
  return params;
}

// Automatic mode alone with a window of this many seconds.
ReleaseParams Automatic(int32_t windowSeconds, int16_t releaseOffset = 60, int16_t fadeLength = 4) {
  ReleaseParams params = kBase;
  params.markerRelease = 0;
  params.autoRelease = 1;
  params.windowSecondsWords[0] = uint16_t(windowSeconds);
  params.windowSecondsWords[1] = uint16_t(uint32_t(windowSeconds) >> 16);
  params.releaseOffset = releaseOffset;
  params.fadeLength = fadeLength;
  return params;
}

EventRecord MarkerOff(uint32_t time) { return MakeMeta(time, MetaMarker, 0); }
EventRecord Note(uint32_t time, uint16_t duration, uint8_t priority = 0) {
  EventRecord note = MakeNote(time, 60, 100, duration, 2);
  note.setPriority(priority);
  return note;
}
EventRecord Expression(uint32_t time, uint8_t channel, uint8_t value) {
  return MakeController(time, channel, 11, value);
}

FeatureAmounts PairsOn(const std::vector<FeatureId>& features, int16_t random = 0) {
  FeatureAmounts table = AmountsOf(0, 0);
  for (FeatureId feature : features) table.pairs[feature] = {100, random};
  return table;
}

using Binding = int32_t (*)(const ReleaseParams&, const FeatureAmounts&, FakeRuleSeam&);

int32_t RunAsK14(const ReleaseParams& release, const FeatureAmounts& amounts, FakeRuleSeam& seam) {
  const K14Params params = release;
  return RunK14(seam.Call(&params, amounts, amounts), seam);
}

int32_t RunAsK35(const ReleaseParams& release, const FeatureAmounts& amounts, FakeRuleSeam& seam) {
  FeatureAmounts master = amounts;
  master.pairs[FeatureVariable].amount = amounts.pairs[FeatureDurations].amount;
  const K35Params params{release, 0, amounts.pairs[FeatureDurations].random};
  return RunK35(seam.Call(&params, master, amounts), seam);
}

struct ReleaseCase {
  std::string name;
  ReleaseParams params;
  std::vector<FeatureId> pairsOn;
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;  // with the end record
};

const std::vector<EventRecord> kSegment = {MarkerOff(0), Note(0, 480), Note(100, 100)};
const EventRecord kEnd480 = MakeMeta(480, MetaEnd, 0);
const std::vector<EventRecord> kCut = {MarkerOff(0), Note(0, 420), Note(100, 100), kEnd480};
// From 100 to 50 % over 360..420: 100 * (1 - (1 - sin((420 - R) pi / 120)) / 2).
const std::vector<EventRecord> kFade = {MarkerOff(0),           Note(0, 480),           Note(100, 100),
                                        Expression(380, 2, 93), Expression(400, 2, 75), Expression(420, 2, 50),
                                        Expression(480, 2, 100), kEnd480};

class ReleaseBindings : public ::testing::TestWithParam<std::tuple<Binding, ReleaseCase>> {};

TEST_P(ReleaseBindings, ShapeTheSameSegments) {
  const auto& [run, c] = GetParam();
  FakeRuleSeam seam(c.records, c.endTime);
  ASSERT_EQ(run(c.params, PairsOn(c.pairsOn), seam), 1);
  EXPECT_EQ(seam.Records(), c.expected);
  EXPECT_EQ(seam.lockDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseBindings,
    ::testing::Combine(
        ::testing::Values(&RunAsK14, &RunAsK35),
        ::testing::Values(
            // H = 420, I = 360: the note sounding at I ends at H; the other ended before.
            ReleaseCase{"TheNotesSoundingAtTheFadesStartEndAtTheReleasePoint", kBase, {FeatureDurations}, kSegment,
                        480, kCut},
            ReleaseCase{"TheMarkGoesToTheShortenedNotesOnly", With({{&ReleaseParams::mark, 1}}), {FeatureDurations},
                        kSegment, 480, {MarkerOff(0), Note(0, 420, 5), Note(100, 100), kEnd480}},
            // The durations pair off: the lengths as the style gives them.
            ReleaseCase{"TheExpressionFadesAndIsRestoredAtTheSegmentsEnd",
                        With({{&ReleaseParams::releaseExpression, 50}}), {FeatureExpression}, kSegment, 480, kFade},
            // The record at 400 (80) becomes 60 and sets the value, 40 at H; 80 is in force at the end.
            ReleaseCase{"AnExpressionRecordOnTheGridIsRescaledAndAppendsNothingThere",
                        With({{&ReleaseParams::releaseExpression, 50}}),
                        {FeatureExpression},
                        {MarkerOff(0), Note(0, 480), Note(100, 100), Expression(400, 0, 80)},
                        480,
                        {MarkerOff(0), Note(0, 480), Note(100, 100), Expression(380, 2, 93), Expression(400, 0, 60),
                         Expression(420, 2, 40), Expression(480, 2, 80), kEnd480}},
            // 100 * (1 - sin((420 - R) pi / 120)) added to the wheel in force, 0. At 400 the sine of the
            // ten-decimal pi / 6 lies just above 0.5: 49.
            ReleaseCase{"TheWheelMovesByItsOffsetAndIsRestored",
                        With({{&ReleaseParams::releaseWheel, 100}}),
                        {FeatureWheel},
                        kSegment,
                        480,
                        {MarkerOff(0), Note(0, 480), Note(100, 100), MakeWheel(380, 2, 13), MakeWheel(400, 2, 49),
                         MakeWheel(420, 2, 100), MakeWheel(480, 2, 0), kEnd480}},
            ReleaseCase{"AProtectedNoteSoundingAtTheFadesStartLeavesTheRestOfTheSegment",
                        With({{&ReleaseParams::releaseExpression, 50}}),
                        {FeatureDurations, FeatureExpression},
                        {MarkerOff(0), Note(0, 480), Note(10, 480, 5)},
                        480,
                        {MarkerOff(0), Note(0, 420), Note(10, 480, 5), kEnd480}},
            // The note at 420 would keep no tick: it goes, and the end rises to the last note's end.
            ReleaseCase{"ANoteKeepingLessThanATickGoesAndTheEndIsRaised",
                        kBase,
                        {FeatureDurations},
                        {MarkerOff(0), Note(0, 100), Note(420, 100), MakeMeta(480, MetaMarker, 1), Note(490, 200)},
                        600,
                        {MarkerOff(0), Note(0, 100), MakeMeta(480, MetaMarker, 1), Note(490, 200),
                         MakeMeta(690, MetaEnd, 0)}},
            ReleaseCase{"ASegmentTooShortForTheFadeIsLeft", kBase, {FeatureDurations},
                        {MarkerOff(400), Note(400, 200)}, 480, {MarkerOff(400), Note(400, 200), kEnd480}},
            ReleaseCase{"AnExpressionRecordAtTheSegmentsEndKeepsTheRestoreAway",
                        With({{&ReleaseParams::releaseExpression, 50}}),
                        {FeatureExpression},
                        {MarkerOff(0), Note(0, 100), MakeMeta(480, MetaMarker, 1), Expression(480, 0, 90)},
                        600,
                        {MarkerOff(0), Note(0, 100), Expression(380, 2, 93), Expression(400, 2, 75),
                         Expression(420, 2, 50), MakeMeta(480, MetaMarker, 1), Expression(480, 0, 90),
                         MakeMeta(600, MetaEnd, 0)}},
            ReleaseCase{"AnEnvelopeStepOfZeroLeavesTheCurvesOut",
                        With({{&ReleaseParams::releaseExpression, 50},
                              {&ReleaseParams::releaseWheel, 100},
                              {&ReleaseParams::envelopeStep, 0}}),
                        {FeatureDurations, FeatureExpression, FeatureWheel}, kSegment, 480, kCut},
            // The window of one second at 120 a quarter and 120 per minute is 240 ticks; it holds the note at
            // 120 (durSum 300): q = 0.75 * 240 / (300 / 240) * 100 * 100 = 14400, e = 144, H = 130, I = 100.
            ReleaseCase{"AutomaticModeComputesTheReleasePointFromTheWindow",
                        Automatic(1, 14, 2),
                        {FeatureDurations},
                        {Note(0, 120), Note(120, 300)},
                        600,
                        {Note(0, 120), Note(120, 10), MakeMeta(600, MetaEnd, 0)}},
            ReleaseCase{"AutomaticModeMakesNoSegmentFromAWindowWithoutNotes",
                        Automatic(1),
                        {FeatureDurations},
                        {Note(0, 600), Note(500, 300)},
                        900,
                        {Note(0, 600), Note(500, 300), MakeMeta(900, MetaEnd, 0)}},
            ReleaseCase{"AutomaticModeMakesNoSegmentFromAWindowOfNoTime",
                        Automatic(0, 14, 2),
                        {FeatureDurations},
                        {Note(0, 120), Note(120, 300)},
                        600,
                        {Note(0, 120), Note(120, 300), MakeMeta(600, MetaEnd, 0)}},
            ReleaseCase{"NoModeLocksTheListAndChangesNothing",
                        With({{&ReleaseParams::markerRelease, 0}}), {FeatureDurations}, kSegment, 480,
                        {MarkerOff(0), Note(0, 480), Note(100, 100), kEnd480}})),
    [](const ::testing::TestParamInfo<ReleaseBindings::ParamType>& info) {
      return std::string(std::get<0>(info.param) == &RunAsK14 ? "K14_" : "K35_") + std::get<1>(info.param).name;
    });

TEST(ReleaseBindings, DrawTheExpressionsUnusedValueThenTheWheelThenTheDurations) {
  const ReleaseParams params = With({{&ReleaseParams::releaseExpression, 50},
                                     {&ReleaseParams::releaseWheel, 100},
                                     {&ReleaseParams::envelopeStep, 3}});
  for (Binding run : {&RunAsK14, &RunAsK35}) {
    FakeRuleSeam seam(kSegment, 480);
    // Randomness 100: the wheel's draw 32767 gives strength 201, the
    // durations' draw 0 gives 0, held to 10.
    seam.Script({0, 32767, 0});
    ASSERT_EQ(run(params, PairsOn({FeatureDurations, FeatureExpression, FeatureWheel}, 100), seam), 1);
    EXPECT_EQ(seam.drawsTaken, 3);
    // H = 480 - 6, I = 474 - 6: the note ends at 474; at 471 (s = sin(pi / 4)) 85 and 0 + trunc(201 *
    // 0.29289), at H 50 and 201.
    const std::vector<EventRecord> expected = {MarkerOff(0),          Note(0, 474),          Note(100, 100),
                                               Expression(471, 2, 85), MakeWheel(471, 2, 58), Expression(474, 2, 50),
                                               MakeWheel(474, 2, 201), Expression(480, 2, 100), MakeWheel(480, 2, 0),
                                               kEnd480};
    EXPECT_EQ(seam.Records(), expected);
  }
}

TEST(K35Binding, AVariableAmountOfZeroTurnsTheDurationsOff) {
  const FeatureAmounts amounts = PairsOn({FeatureDurations});
  FeatureAmounts master = amounts;
  master.pairs[FeatureVariable] = {0, 0};
  const K35Params params{kBase, 0, 0};
  FakeRuleSeam seam(kSegment, 480);
  EXPECT_EQ(RunK35(seam.Call(&params, master, amounts), seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);  // nothing else acts
  master.pairs[FeatureVariable] = {100, 0};
  EXPECT_EQ(RunK35(seam.Call(&params, master, amounts), seam), 1);
  EXPECT_EQ(seam.Records(), kCut);
}

TEST(ReleaseBindings, NothingActingLeavesTheListUnlocked) {
  for (Binding run : {&RunAsK14, &RunAsK35}) {
    FakeRuleSeam seam(kSegment, 480);
    // The expression's percent and the wheel's offset neutral; no durations.
    ASSERT_EQ(run(kBase, PairsOn({FeatureExpression, FeatureWheel}), seam), 1);
    EXPECT_EQ(seam.lockCalls, 0);
  }
}

TEST(ReleaseBindings, AFullListFailsTheCallWithTheListFreed) {
  for (Binding run : {&RunAsK14, &RunAsK35}) {
    FakeRuleSeam seam(kSegment, 480, 0);
    EXPECT_EQ(run(With({{&ReleaseParams::releaseExpression, 50}}), PairsOn({FeatureExpression}), seam), 0);
    EXPECT_TRUE(seam.freed);
  }
}

TEST(ReleaseBindings, WithoutAControllerNumberForExpressionLeaveTheExpression) {
  const ReleaseParams release = With({{&ReleaseParams::releaseExpression, 50}});
  const FeatureAmounts amounts = PairsOn({FeatureExpression});
  const K14Params k14 = release;
  const K35Params k35{release, 0, 0};
  FakeRuleSeam seam(kSegment, 480);
  // 0x80 or more would sort as a meta record, behind the end record.
  EXPECT_EQ(RunK14(seam.Call(&k14, amounts, amounts, 0x0204, 120, 0x80), seam), 1);
  EXPECT_EQ(RunK35(seam.Call(&k35, amounts, amounts, 0x0204, 120, 0xFF), seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);  // nothing else acts
}

}  // namespace
}  // namespace qv
