// K29.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory. The generator is seeded from
// the clock here, so the amounts give strength 100 whatever it draws: slot
// 200 and master 50, randomness 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "event_record_printing.h"
#include "fill_curve.h"
#include "fake_rule_seam.h"
#include "k29_rule.h"
#include "per_note_params_builder.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K29Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    params = qvtest::BlockOfSettings(settings);
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                          11);
  }
  qvtest::LoadedRuleModule module{K29_MODULE_PATH};
  PerNoteSettings settings = qvtest::OpenPerNoteSettings();
  K29Params params{};
  FeatureAmounts master = qvtest::AmountsOf(50, 0);
  FeatureAmounts slot = qvtest::AmountsOf(200, 0);
};

TEST_F(K29Module, SplitsANoteAndLaysItsExpression) {
  ASSERT_NE(module.convert, nullptr);
  settings.tests.headLength = 2;
  settings.tests.repeatPeriod = 4;  // 30 ticks
  qvtest::FillCurve(settings.curves.expression, 120);
  settings.envelopeStep = 20;
  GlobalEventList list({MakeNote(0, 60, 100, 75, 1)}, 75);
  ASSERT_EQ(Call(list), 1);
  // Head 15, then two periods at 15 and 45; expression 120 from 0 to 75.
  const std::vector<EventRecord> expected = {MakeController(0, 1, 11, 120), MakeNote(0, 60, 100, 15, 1),
                                             MakeNote(15, 60, 100, 30, 1),   MakeNote(45, 60, 100, 30, 1),
                                             MakeController(75, 1, 11, 100), MakeMeta(75, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K29Module, SplitsWithEveryAmountZero) {
  ASSERT_NE(module.convert, nullptr);
  master = qvtest::AmountsOf(0, 0);
  slot = qvtest::AmountsOf(0, 0);
  GlobalEventList list({MakeNote(0, 60, 100, 14, 0)}, 14);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 100, 7, 0), MakeNote(7, 60, 100, 7, 0),
                                             MakeMeta(14, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K29Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeNote(0, 60, 100, 14, 0)}, 14);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
