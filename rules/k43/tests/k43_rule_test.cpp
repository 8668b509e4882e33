#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k43_rule.h"
#include "latest_time_checks.h"
#include "phrase_params_builder.h"

namespace qv {
namespace {

using qvtest::AmountsOf;
using qvtest::FakeRuleSeam;
using qvtest::FillCurve;

// Rule 43 with a velocity curve over three-note phrases (entries 0 to 44
// at 120, 45 to 89 at 80, 90 on at 150), the variable feature bound to
// velocity, and the user's own velocity row off.
class K43Rule : public ::testing::Test {
 protected:
  void SetUp() override {
    params.phrase = qvtest::OpenPhraseParams(3);
    FillCurve(params.phrase.velocityCurve, 0, 44, 120);
    FillCurve(params.phrase.velocityCurve, 45, 89, 80);
    FillCurve(params.phrase.velocityCurve, 90, 127, 150);
    params.variableTarget = FeatureVelocity;
    params.variableRandom = 0;
    master.pairs[FeatureVelocity] = {0, 0};
    master.pairs[FeatureVariable] = {50, 0};
  }
  int32_t Run(FakeRuleSeam& seam) { return RunK43(seam.Call(&params, master, slot), seam); }
  std::vector<uint8_t> Velocities(const FakeRuleSeam& seam) const {
    std::vector<uint8_t> v;
    for (const EventRecord& r : seam.Records())
      if (r.isNote()) v.push_back(r.data1);
    return v;
  }
  static FakeRuleSeam Phrase() {
    return FakeRuleSeam({MakeNote(0, 60, 100, 100, 1), MakeNote(120, 62, 100, 100, 1), MakeNote(240, 64, 100, 100, 1)},
                        340);
  }

  K43Params params;
  FeatureAmounts master = AmountsOf(100, 0);
  FeatureAmounts slot = AmountsOf(100, 0);
};

// Half strength takes half of the curve's distance from 100: 120 gives +10, 80 gives -10 and 150
// gives +25.
TEST_F(K43Rule, TheBoundFeatureTakesTheVariableAmount) {
  FakeRuleSeam seam = Phrase();
  ASSERT_EQ(Run(seam), 1);
  // Strength trunc(100 * 50 / 100) = 50 over entries 0, 45, 90.
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{110, 90, 125}));
}

TEST_F(K43Rule, TheUsersOwnRowOfTheBoundFeatureCountsForNothing) {
  // An amount of 200 taken from this row would double the curve's effect and put the first note
  // near 140, not 110.
  master.pairs[FeatureVelocity] = {200, 30};
  FakeRuleSeam seam = Phrase();
  ASSERT_EQ(Run(seam), 1);
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{110, 90, 125}));
}

TEST_F(K43Rule, TheBoundFeatureDrawsWithTheStylesRandomness) {
  params.variableRandom = 10;
  // The smaller of the two random values counts, so the slot's must exceed the style's 10 for that
  // 10 to show.
  slot.pairs[FeatureVelocity].random = 20;
  FakeRuleSeam seam = Phrase();
  seam.Script({32767});
  ASSERT_EQ(Run(seam), 1);
  // r = min(20, 10) = 10, x = 21: trunc((100 - 10 + 21) * 50 / 100) = 55.
  // 100 + 11, 100 - 11, 100 + trunc(27.5).
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{111, 89, 127}));
  EXPECT_EQ(seam.drawsTaken, 1);
}

TEST_F(K43Rule, ASliderAtZeroWithoutRandomnessTurnsTheFeatureOff) {
  master.pairs[FeatureVariable] = {0, 0};
  // The zero slider replaces this row, which is no fallback. The rule returns before the list is
  // locked or the generator seeded.
  master.pairs[FeatureVelocity] = {100, 0};
  FakeRuleSeam seam = Phrase();
  EXPECT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);
  EXPECT_EQ(seam.seeds, 0);
}

TEST_F(K43Rule, ASliderAtZeroWithRandomnessGivesTheLowestStrength) {
  master.pairs[FeatureVariable] = {0, 0};
  // A nonzero random value keeps the feature on with the amount at 0, even though the slot's own
  // randomness is 0.
  params.variableRandom = 5;
  FakeRuleSeam seam = Phrase();
  ASSERT_EQ(Run(seam), 1);
  // Strength 0 raised to 10: 100 + 2, 100 - 2, 100 + 5.
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{102, 98, 105}));
}

class K43UnboundTarget : public K43Rule, public ::testing::WithParamInterface<int16_t> {};

TEST_P(K43UnboundTarget, LeavesEveryFeatureWithItsOwnRow) {
  params.variableTarget = GetParam();
  FakeRuleSeam seam = Phrase();
  EXPECT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);  // velocity's own row is off: nothing acts
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{100, 100, 100}));
}

// 1 and 4 are start time and expression, which rule 50 can bind but this rule cannot; 7 is outside
// its set too, and -1 names no feature.
INSTANTIATE_TEST_SUITE_P(Targets, K43UnboundTarget, ::testing::Values(int16_t(1), int16_t(4), int16_t(7), int16_t(-1)));

TEST(K43BindTarget, ReplacesOnlyTheTargetsPairOfACopy) {
  FeatureAmounts master = AmountsOf(100, 20);
  // The slider's pair differs from the others in both fields, and its random 0 differs from the 9
  // passed in, so a value taken from the wrong place shows.
  master.pairs[FeatureVariable] = {70, 0};
  for (int16_t target : {0, 2, 3, 5, 6}) {
    const FeatureAmounts bound = BindK43Target(master, target, 9);
    for (int k = 0; k < kFeaturePairCount; ++k) {
      const FeaturePair expected = k == target ? FeaturePair{70, 9} : master.pairs[k];
      EXPECT_EQ(bound.pairs[k].amount, expected.amount) << "target " << target << " pair " << k;
      EXPECT_EQ(bound.pairs[k].random, expected.random) << "target " << target << " pair " << k;
    }
  }
  EXPECT_EQ(master.pairs[FeatureTempo].amount, 100);
}

TEST_F(K43Rule, HoldsALengthenedNoteAtTheLatestTimeAndPlacesNothingNearTheStart) {
  params.phrase = qvtest::OpenPhraseParams();
  FillCurve(params.phrase.durationCurve, 0, 127, 400);
  FillCurve(params.phrase.expressionCurve, 0, 127, 150);
  // With nothing bound, durations acts through its own row. 0x80 x 4 is 0x200, which would end
  // past 0xFFFFFF, so the length stops at 0xFF.
  params.variableTarget = -1;
  master = AmountsOf(100, 0);
  FakeRuleSeam seam({MakeNote(0xFFFF00, 60, 100, 0x80, 0)}, 0xFFFF80);
  ASSERT_EQ(Run(seam), 1);
  // The second pass starts from the note already held and must leave it there.
  ASSERT_EQ(Run(seam), 1);
  qvtest::ExpectHeldAtTheLatestTime(seam.Records(), MakeNote(0xFFFF00, 60, 100, 0xFF, 0));  // 0x80 x 4, held
}

// A phrase starts from the list's own tempo, as the call received it, even
// where the phrase before rescaled the record: one-note phrases at 0 and 60
// of 60 ticks, the tempo bound to the variable slider at 100, 110 percent
// over entries 0 to 63 and 90 over 64 to 127, in steps of 15.
TEST_F(K43Rule, APhraseStartsFromTheListsOwnTempo) {
  params.phrase = qvtest::OpenPhraseParams();
  FillCurve(params.phrase.tempoCurve, 0, 63, 110);
  FillCurve(params.phrase.tempoCurve, 64, 127, 90);
  params.variableTarget = FeatureTempo;
  master.pairs[FeatureVariable] = {100, 0};
  struct Case {
    const char* name;
    EventRecord tempo;  // after the first note
    std::vector<EventRecord> expected;
  };
  const Case cases[] = {
      // The first phrase rescales the record at 30 (100, entry 64) to 90 and
      // restores 100 at 60; the second steps from that 100: 110, 90 at 90,
      // and 100 back.
      {"a record the phrase before rescaled",
       MakeMeta(30, MetaTempo, 100),
       {MakeMeta(0, MetaTempo, 132), MakeNote(0, 60, 100, 60, 1), MakeMeta(30, MetaTempo, 90),
        MakeMeta(60, MetaTempo, 100), MakeMeta(60, MetaTempo, 110), MakeNote(60, 62, 100, 60, 1),
        MakeMeta(90, MetaTempo, 90), MakeMeta(120, MetaTempo, 100), MakeMeta(120, MetaEnd, 0)}},
      // The record at the first phrase's end keeps its restore away; the
      // second phrase rescales it, 100 to 110.
      {"a record at the next onset",
       MakeMeta(60, MetaTempo, 100),
       {MakeMeta(0, MetaTempo, 132), MakeNote(0, 60, 100, 60, 1), MakeMeta(30, MetaTempo, 108),
        MakeMeta(60, MetaTempo, 110), MakeNote(60, 62, 100, 60, 1), MakeMeta(90, MetaTempo, 90),
        MakeMeta(120, MetaTempo, 100), MakeMeta(120, MetaEnd, 0)}},
  };
  for (const Case& c : cases) {
    FakeRuleSeam seam({MakeNote(0, 60, 100, 60, 1), c.tempo, MakeNote(60, 62, 100, 60, 1)}, 120);
    ASSERT_EQ(Run(seam), 1) << c.name;
    EXPECT_EQ(seam.Records(), c.expected) << c.name;
  }
}

TEST_F(K43Rule, HasNoPanCurve) {
  params.variableTarget = -1;
  params.phrase.search.noteCount = 1;
  FillCurve(params.phrase.velocityCurve, 0, 127, 100);
  FillCurve(params.phrase.panCurve, 0, 127, 127);
  // Pan has amount 100 and a curve at 127 here, so only the cleared pan flag keeps the list from
  // being locked.
  FakeRuleSeam seam({MakeController(0, 0, 10, 64), MakeNote(0, 60, 100, 40, 0)}, 40);
  EXPECT_EQ(Run(seam), 1);
  EXPECT_EQ(seam.lockCalls, 0);

  // With another feature acting, the phrase's pan records stay as they are.
  master.pairs[FeatureVelocity] = {100, 0};
  FillCurve(params.phrase.velocityCurve, 0, 127, 120);
  FakeRuleSeam acting({MakeController(0, 0, 10, 64), MakeNote(0, 60, 100, 40, 0), MakeController(20, 0, 10, 30)},
                      40);
  ASSERT_EQ(Run(acting), 1);
  const std::vector<EventRecord> expected = {MakeController(0, 0, 10, 64), MakeNote(0, 60, 120, 40, 0),
                                             MakeController(20, 0, 10, 30), MakeMeta(40, MetaEnd, 0)};
  EXPECT_EQ(acting.Records(), expected);
}

TEST_F(K43Rule, ReadsTheBindingFromTheBytesAfterThePhraseBlock) {
  std::vector<uint8_t> block(sizeof(K43Params));
  // The struct says tempo, then the raw bytes say velocity, low byte first. The offsets are
  // written out, so a moved field fails here.
  params.variableTarget = 0;
  std::memcpy(block.data(), &params, sizeof params);
  block[1888] = FeatureVelocity;
  block[1889] = 0;
  FakeRuleSeam seam = Phrase();
  ASSERT_EQ(RunK43(seam.Call(block.data(), master, slot), seam), 1);
  EXPECT_EQ(Velocities(seam), (std::vector<uint8_t>{110, 90, 125}));
}

}  // namespace
}  // namespace qv
