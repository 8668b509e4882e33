// K43.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory. The variable slider (50) is
// bound to velocity and the slot's velocity amount is 200 with no
// randomness: trunc((200 + x) * 50 / 100) is 100 whatever the clock-seeded
// generator draws.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k43_rule.h"
#include "phrase_params_builder.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::FillCurve;
using qvtest::GlobalEventList;

// Each test gets fresh parameters and amount tables from SetUp, so it changes only the fields it
// is about before Call.
class K43Module : public ::testing::Test {
 protected:
  void SetUp() override {
    params.phrase = qvtest::OpenPhraseParams(3);
    // At full strength the three notes get 120, 80 and 150 percent of velocity 100; 150 is above
    // the MIDI limit, so the cap at 127 shows too.
    FillCurve(params.phrase.velocityCurve, 0, 44, 120);
    FillCurve(params.phrase.velocityCurve, 45, 89, 80);
    FillCurve(params.phrase.velocityCurve, 90, 127, 150);
    FillCurve(params.phrase.panCurve, 0, 127, 0);  // not read by this rule
    params.variableTarget = FeatureVelocity;
    params.variableRandom = 0;
    // Velocity's own row is off, so velocity can act only through the binding.
    master.pairs[FeatureVelocity] = {0, 0};
    master.pairs[FeatureVariable] = {50, 0};
  }
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                          11);
  }
  qvtest::LoadedRuleModule module{K43_MODULE_PATH};
  K43Params params;
  FeatureAmounts master = qvtest::AmountsOf(100, 0);
  FeatureAmounts slot = qvtest::AmountsOf(200, 0);
};

TEST_F(K43Module, ShapesAPhraseThroughTheBoundFeature) {
  ASSERT_NE(module.convert, nullptr);
  // The pan record between the notes must come through at 64 although the pan curve is filled with
  // 0.
  GlobalEventList list({MakeNote(0, 60, 100, 100, 1), MakeController(100, 1, 10, 64), MakeNote(120, 62, 100, 100, 1),
                        MakeNote(240, 64, 100, 100, 1)},
                       340);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 120, 100, 1), MakeController(100, 1, 10, 64),
                                             MakeNote(120, 62, 80, 100, 1), MakeNote(240, 64, 127, 100, 1),
                                             MakeMeta(340, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K43Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  // One note is enough for a phrase here, and the tempo curve at 110 asks for a record that a list
  // with capacity equal to its used bytes cannot hold.
  params.phrase.search.noteCount = 1;
  FillCurve(params.phrase.tempoCurve, 0, 127, 110);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

TEST_F(K43Module, AllAmountsZeroLeaveTheListUntouched) {
  ASSERT_NE(module.convert, nullptr);
  // Zeroes the variable pair set in SetUp as well. With variableRandom also 0 no feature acts, so
  // RunK43 returns 1 before it reaches the shaper.
  master = qvtest::AmountsOf(0, 0);
  slot = qvtest::AmountsOf(0, 0);
  GlobalEventList list({MakeNote(0, 60, 100, 100, 1), MakeNote(120, 62, 100, 100, 1), MakeNote(240, 64, 100, 100, 1)},
                       340);
  const std::vector<EventRecord> before = list.Records();
  EXPECT_EQ(Call(list), 1);
  EXPECT_EQ(list.Records(), before);
  EXPECT_EQ(list.LockCount(), 0u);
}

}  // namespace
}  // namespace qv
