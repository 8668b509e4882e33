// The marker-span shaper through both of its bindings, K1 and K41 (bound to
// nothing), on one table, and K41's binding of the variable feature.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k1_rule.h"
#include "k41_rule.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;

// Fade-in, middle and fade-out words neutral, spans of 0 to 100 sixteenths.
constexpr MarkerSpanParams kNeutral{0, 5, 0, 100, 100, 50, 0, 100, 100, 0, 100, 100, 0, 100};

// The value 0 makes it a switch-off, which opens a span. The cases write a switch-on, which can
// only close one, as MakeMeta with the value 1.
EventRecord MarkerOff(uint32_t time) { return MakeMeta(time, MetaMarker, 0); }
EventRecord Tempo(uint32_t time, uint8_t bpm) { return MakeMeta(time, MetaTempo, bpm); }
// The default duration of 120 fits the spacing of kSpan: its last note, at 360, stops exactly at
// the end time of 480, so the end record need not move. A longer note there would raise it.
EventRecord Note(uint32_t time, uint8_t velocity, uint8_t priority = 0, uint16_t duration = 120) {
  EventRecord note = MakeNote(time, 60, velocity, duration, 1);
  note.setPriority(priority);
  return note;
}

using Binding = int32_t (*)(const MarkerSpanParams&, const FeatureAmounts&, FakeRuleSeam&, uint16_t ticksPerQuarter);

int32_t RunAsK1(const MarkerSpanParams& span, const FeatureAmounts& master, FakeRuleSeam& seam,
                uint16_t ticksPerQuarter) {
  const FeatureAmounts slot = AmountsOf(100, 0);
  const K1Params params = span;
  return RunK1(seam.Call(&params, master, slot, 0x0204, ticksPerQuarter), seam);
}

// K41 carries the same span words plus a binding. The target -1 binds nothing, so that K41 has to
// give the results of K1.
int32_t RunAsK41(const MarkerSpanParams& span, const FeatureAmounts& master, FakeRuleSeam& seam,
                 uint16_t ticksPerQuarter) {
  const FeatureAmounts slot = AmountsOf(100, 0);
  const K41Params params{span, -1, 0};
  return RunK41(seam.Call(&params, master, slot, 0x0204, ticksPerQuarter), seam);
}

// Starts from kNeutral, so a case names just the words it is about and the others cannot shape
// anything. A word named twice takes the later value.
MarkerSpanParams With(std::initializer_list<std::pair<int16_t MarkerSpanParams::*, int16_t>> words) {
  MarkerSpanParams params = kNeutral;
  for (const auto& [word, value] : words) params.*word = value;
  return params;
}

// One row of the table, run through both bindings. The end record is expected at endTime
// unchanged, so a case in which the end moves needs a test of its own.
struct SpanCase {
  std::string name;
  MarkerSpanParams params;
  std::vector<EventRecord> records;
  uint32_t endTime;
  std::vector<EventRecord> expected;  // without the end record
  uint16_t ticksPerQuarter = 120;
};

// A span 0..480 over four notes, 120 ticks a quarter: the grid step is 15.
const std::vector<EventRecord> kSpan = {MarkerOff(0), Note(0, 100), Note(120, 100), Note(240, 100), Note(360, 100)};
// Half of the span fades, down to 50 percent at its end: over 480 ticks the zone starts at 240.
const MarkerSpanParams kFadeOutVelocity = With({{&MarkerSpanParams::fadeOutLength, 50},
                                                {&MarkerSpanParams::fadeOutVelocity, 50}});
// The note at 240 sits on the zone's start, where the sine is 1, and keeps its 100. At 360 the
// sine is 0.7071, and 100 * (1 - 0.2929 / 2) = 85.36 is cut to 85.
const std::vector<EventRecord> kFadedOut = {MarkerOff(0), Note(0, 100), Note(120, 100), Note(240, 100),
                                            Note(360, 85)};

// The first list is taken by value, so joining onto the shared kSpan leaves it as it was for the
// other cases.
std::vector<EventRecord> Join(std::vector<EventRecord> a, const std::vector<EventRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MarkerSpanBindings : public ::testing::TestWithParam<std::tuple<Binding, SpanCase>> {};

TEST_P(MarkerSpanBindings, ShapeTheSameSpans) {
  const auto& [run, c] = GetParam();
  FakeRuleSeam seam(c.records, c.endTime);
  // Fatal on failure, since the records mean little after a failed call: a full list, for one, is
  // freed.
  ASSERT_EQ(run(c.params, AmountsOf(100, 0), seam, c.ticksPerQuarter), 1);
  EXPECT_EQ(seam.Records(), Join(c.expected, {MakeMeta(c.endTime, MetaEnd, 0)}));
  // Locks and unlocks have to balance, also when the list has been changed.
  EXPECT_EQ(seam.lockDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkerSpanBindings,
    ::testing::Combine(
        ::testing::Values(&RunAsK1, &RunAsK41),
        ::testing::Values(
            // b = 240: 100 * (1 - (1 - sin((480 - t) pi / 480)) / 2), 85 at 360.
            SpanCase{"TheVelocityFadesOut", kFadeOutVelocity, kSpan, 480, kFadedOut},
            // 16 sixteenths of 30 ticks are the span's 480.
            SpanCase{"ASpanOfTheShortestLengthIsShaped",
                     With({{&MarkerSpanParams::fadeOutLength, 50},
                           {&MarkerSpanParams::fadeOutVelocity, 50},
                           {&MarkerSpanParams::spanMin, 16}}),
                     kSpan, 480, kFadedOut},
            SpanCase{"AShorterSpanIsNot",
                     With({{&MarkerSpanParams::fadeOutLength, 50},
                           {&MarkerSpanParams::fadeOutVelocity, 50},
                           {&MarkerSpanParams::spanMin, 17}}),
                     kSpan, 480, kSpan},
            SpanCase{"ALongerSpanIsNot",
                     With({{&MarkerSpanParams::fadeOutLength, 50},
                           {&MarkerSpanParams::fadeOutVelocity, 50},
                           {&MarkerSpanParams::spanMax, 15}}),
                     kSpan, 480, kSpan},
            // b = 360 on the grid of 15, from the start tempo 120 to 80 %, then the restore at w.
            SpanCase{"TheTempoFadesOutAndIsRestoredAtTheSpansEnd",
                     With({{&MarkerSpanParams::fadeOutLength, 25}, {&MarkerSpanParams::fadeOutTempo, 80}}), kSpan,
                     480,
                     Join(kSpan, {Tempo(375, 119), Tempo(390, 118), Tempo(405, 115), Tempo(420, 112),
                                  Tempo(435, 109), Tempo(450, 105), Tempo(465, 100), Tempo(480, 120)})},
            SpanCase{"ATempoAtTheSpansEndKeepsTheRestoreAway",
                     With({{&MarkerSpanParams::fadeOutLength, 25}, {&MarkerSpanParams::fadeOutTempo, 80}}),
                     Join(kSpan, {MakeMeta(480, MetaMarker, 1), Tempo(480, 90)}), 600,
                     Join(kSpan, {Tempo(375, 119), Tempo(390, 118), Tempo(405, 115), Tempo(420, 112),
                                  Tempo(435, 109), Tempo(450, 105), Tempo(465, 100), MakeMeta(480, MetaMarker, 1),
                                  Tempo(480, 90)})},
            // a = 720 on a grid of 120: 120 * (1 - (1 - sin(R pi / 1440)) / 2) below w, which restores the 120.
            SpanCase{"AFadeInLongerThanTheSpanIsRestoredAtItsEnd",
                     With({{&MarkerSpanParams::fadeInLength, 150}, {&MarkerSpanParams::fadeInTempo, 50}}), kSpan, 480,
                     {MarkerOff(0), Tempo(0, 60), Note(0, 100), Tempo(120, 75), Note(120, 100), Tempo(240, 90),
                      Note(240, 100), Tempo(360, 102), Note(360, 100), Tempo(480, 120)},
                     960},
            SpanCase{"ATempoAtTheSpansEndKeepsTheFadeInsRestoreAway",
                     With({{&MarkerSpanParams::fadeInLength, 150}, {&MarkerSpanParams::fadeInTempo, 50}}),
                     Join(kSpan, {MakeMeta(480, MetaMarker, 1), Tempo(480, 90)}), 600,
                     {MarkerOff(0), Tempo(0, 60), Note(0, 100), Tempo(120, 75), Note(120, 100), Tempo(240, 90),
                      Note(240, 100), Tempo(360, 102), Note(360, 100), MakeMeta(480, MetaMarker, 1), Tempo(480, 90)},
                     960},
            // W = 240 and m0 = (480 - 240) x 200 %: the middle zone starts at the span's end, where it would
            // rewrite the tempo of 255 with its own, 250 at most; it is left out.
            SpanCase{"AMiddleZoneFromTheSpansEndIsLeftOut",
                     With({{&MarkerSpanParams::middlePosition, 200},
                           {&MarkerSpanParams::middleWidth, 50},
                           {&MarkerSpanParams::middleTempo, 50}}),
                     Join(kSpan, {MakeMeta(480, MetaMarker, 1), Tempo(480, 255)}), 600,
                     Join(kSpan, {MakeMeta(480, MetaMarker, 1), Tempo(480, 255)})},
            // The span 0..240 holds a protected note; the span 240..480 fades out from b = 120: 100 * (1 - (1 -
            // sin((480 - t) pi / 720)) / 2) at 240 and 360, and the note at 200 keeps its velocity.
            SpanCase{"AFadeOutLongerThanTheSpanLeavesTheNotesBeforeIt",
                     With({{&MarkerSpanParams::fadeOutLength, 150}, {&MarkerSpanParams::fadeOutVelocity, 50}}),
                     {MarkerOff(0), Note(200, 100, 7), MarkerOff(240), Note(240, 100), Note(360, 100)}, 480,
                     {MarkerOff(0), Note(200, 100, 7), MarkerOff(240), Note(240, 93), Note(360, 75)}},
            SpanCase{"AProtectedNoteLeavesTheWholeSpan",
                     With({{&MarkerSpanParams::fadeOutLength, 50},
                           {&MarkerSpanParams::fadeOutVelocity, 50},
                           {&MarkerSpanParams::fadeOutTempo, 80}}),
                     {MarkerOff(0), Note(0, 100), Note(120, 100, 5), Note(360, 100)}, 480,
                     {MarkerOff(0), Note(0, 100), Note(120, 100, 5), Note(360, 100)}},
            SpanCase{"AMarkerSwitchOnOpensNoSpan", kFadeOutVelocity,
                     {MakeMeta(0, MetaMarker, 1), Note(0, 100), Note(360, 100)}, 480,
                     {MakeMeta(0, MetaMarker, 1), Note(0, 100), Note(360, 100)}},
            // 0..240 and 240..480, each fading out from 120 on: 85 a quarter sine's middle before its end.
            SpanCase{"TwoSwitchOffsInARowMakeTwoSpans", kFadeOutVelocity,
                     {MarkerOff(0), Note(0, 100), Note(180, 100), MarkerOff(240), Note(240, 100),
                      Note(420, 100, 0, 60)},
                     480,
                     {MarkerOff(0), Note(0, 100), Note(180, 85), MarkerOff(240), Note(240, 100),
                      Note(420, 85, 0, 60)}},
            SpanCase{"TheStampGoesToTheSpansNotes",
                     With({{&MarkerSpanParams::mark, 1},
                           {&MarkerSpanParams::fadeOutLength, 50},
                           {&MarkerSpanParams::fadeOutVelocity, 50}}),
                     // b = 300: 100 * (1 - (1 - sin(120 pi / 360)) / 2) at 360.
                     {Note(0, 100), MarkerOff(120), Note(120, 100), Note(360, 100)}, 480,
                     {Note(0, 100), MarkerOff(120), Note(120, 100, 5), Note(360, 93, 5)}})),
    [](const ::testing::TestParamInfo<MarkerSpanBindings::ParamType>& info) {
      // The binding goes in front because both bindings run the same case names, and test names
      // within a suite must be unique.
      return std::string(std::get<0>(info.param) == &RunAsK1 ? "K1_" : "K41_") + std::get<1>(info.param).name;
    });

// The last note sounds from 360 to 560, past the end record at 480. The span is still measured
// with the end at 480, which gives 85 at 360; measured to 560, the fade would start at 280 and
// give 95. So the end may be raised only after the shaping.
TEST(MarkerSpanBindings, RepairAnEndRecordThatCameInTooEarly) {
  for (Binding run : {&RunAsK1, &RunAsK41}) {
    FakeRuleSeam seam({MarkerOff(0), Note(0, 100), Note(360, 100, 0, 200)}, 480);
    ASSERT_EQ(run(kFadeOutVelocity, AmountsOf(100, 0), seam, 120), 1);
    const std::vector<EventRecord> expected = {MarkerOff(0), Note(0, 100), Note(360, 85, 0, 200),
                                               MakeMeta(560, MetaEnd, 0)};
    EXPECT_EQ(seam.Records(), expected);  // nothing appended, the end raised all the same
  }
}

TEST(MarkerSpanBindings, AMasterAmountOfZeroLeavesTheFeature) {
  for (Binding run : {&RunAsK1, &RunAsK41}) {
    FeatureAmounts master = AmountsOf(100, 0);
    // The gate lets the feature through, but the amount of 0 turns the fade-out word of 50 into
    // 100, so the velocities stay.
    master.pairs[FeatureVelocity] = {0, 10};  // on, through its randomness
    FakeRuleSeam seam(kSpan, 480);
    ASSERT_EQ(run(kFadeOutVelocity, master, seam, 120), 1);
    EXPECT_EQ(seam.Records(), Join(kSpan, {MakeMeta(480, MetaEnd, 0)}));
  }
}

TEST(MarkerSpanBindings, DrawAStrengthPerZoneValueAndLeaveItUnused) {
  for (Binding run : {&RunAsK1, &RunAsK41}) {
    std::vector<EventRecord> results[2];
    // The two ends of the generator's range: a strength that entered a target would show the
    // largest difference here.
    for (int draw : {0, 1}) {
      FakeRuleSeam seam(kSpan, 480);
      seam.Script({draw * 32767, draw * 32767, draw * 32767});
      // A randomness of 50 gives the draws something to scale; with 0 the comparison would prove
      // nothing.
      const FeatureAmounts master = AmountsOf(100, 50);
      ASSERT_EQ(run(kFadeOutVelocity, master, seam, 120), 1);
      // The fade-out alone has a length, yet the other zones draw too. Leaving out a draw for an
      // unused zone would shift the random sequence for whatever draws next.
      EXPECT_EQ(seam.drawsTaken, 6);  // three tempo zones, then three velocity zones
      results[draw] = seam.Records();
    }
    EXPECT_EQ(results[0], results[1]);
    // Equal results could both be wrong, so they are also held against the fade worked out without
    // randomness.
    EXPECT_EQ(results[0], Join(kFadedOut, {MakeMeta(480, MetaEnd, 0)}));
  }
}

// Covers both early returns: first the features are on but no zone has a size, then a zone is set
// but both features are off.
TEST(MarkerSpanBindings, NothingToDoLeavesTheListUnlocked) {
  for (Binding run : {&RunAsK1, &RunAsK41}) {
    FakeRuleSeam seam(kSpan, 480);
    ASSERT_EQ(run(kNeutral, AmountsOf(100, 0), seam, 120), 1);  // no zone word set
    EXPECT_EQ(seam.lockCalls, 0);
    FeatureAmounts master = AmountsOf(100, 0);
    master.pairs[FeatureTempo] = {0, 0};
    master.pairs[FeatureVelocity] = {0, 0};
    ASSERT_EQ(run(kFadeOutVelocity, master, seam, 120), 1);
    // The seam is the same one, so its count covers both calls.
    EXPECT_EQ(seam.lockCalls, 0);
  }
}

// Uses a tempo fade because it needs room for new records; a velocity fade rewrites notes in place
// and could not run into a full list.
TEST(MarkerSpanBindings, AFullListFailsTheCallWithTheListFreed) {
  for (Binding run : {&RunAsK1, &RunAsK41}) {
    FakeRuleSeam seam(kSpan, 480, 0);
    EXPECT_EQ(run(With({{&MarkerSpanParams::fadeOutLength, 25}, {&MarkerSpanParams::fadeOutTempo, 80}}),
                  AmountsOf(100, 0), seam, 120),
              0);
    EXPECT_TRUE(seam.freed);
  }
}

// Tests change master before they call Run. The slot amounts stay at 100, so differences come from
// the master table and the binding target.
class K41Binding : public ::testing::Test {
 protected:
  std::vector<EventRecord> Run(int16_t target) {
    const K41Params params{kFadeOutVelocity, target, 0};
    // A new seam for each run: a second call in the same test starts from unshaped notes again.
    FakeRuleSeam seam(kSpan, 480);
    EXPECT_EQ(RunK41(seam.Call(&params, master, slot), seam), 1);
    return seam.Records();
  }
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

TEST_F(K41Binding, TheVariableAmountScalesTheBoundVelocity) {
  // Velocity itself stays at 100 in the table, so a result other than 85 shows that the variable
  // amount took its place.
  master.pairs[FeatureVariable] = {50, 0};
  // 100 + trunc(-50 * 50 / 100) = 75 at the end: 100 * (1 - 0.29289 * 0.25) = 92 at 360.
  EXPECT_EQ(Run(3)[4], Note(360, 92));
  // The velocity amount of 100 applies again, which gives the plain fade of kFadedOut.
  EXPECT_EQ(Run(5)[4], Note(360, 85));  // nothing bound
}

// Tempo and velocity are both off in the table, so the rule acts only if the binding carries the
// variable amount over before the gate is read.
TEST_F(K41Binding, TheBoundTempoGatesByTheVariableAmount) {
  master.pairs[FeatureTempo] = {0, 0};
  master.pairs[FeatureVelocity] = {0, 0};
  master.pairs[FeatureVariable] = {100, 0};
  EXPECT_EQ(Run(3)[4], Note(360, 85));  // velocity bound: on again
  EXPECT_EQ(Run(0)[4], Note(360, 100));  // tempo bound: on, but its words are neutral
  // The marker, four notes and the end record: a neutral tempo curve adds no records, not even a
  // restore at the span's end.
  EXPECT_EQ(Run(0).size(), 6u);
  // A target that binds nothing leaves both features off, and the notes keep their velocities.
  EXPECT_EQ(Run(6)[4], Note(360, 100));
}

}  // namespace
}  // namespace qv
