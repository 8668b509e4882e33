// K17.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory. The generator is seeded from
// the clock here, so the amounts are chosen to give strength 100 whatever
// it draws: slot 200 and master 50, randomness 0, give trunc((200 + x) *
// 50 / 100) with x 0 or 1.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k17_rule.h"
#include "phrase_params_builder.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::FillCurve;
using qvtest::GlobalEventList;

class K17Module : public ::testing::Test {
 protected:
  // Passes the addresses of the list's handle, capacity and used size, because the module reports
  // growth and a freed list through them.
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                          11);
  }
  qvtest::LoadedRuleModule module{K17_MODULE_PATH};
  K17Params params = qvtest::OpenPhraseParams();
  FeatureAmounts master = qvtest::AmountsOf(50, 0);
  FeatureAmounts slot = qvtest::AmountsOf(200, 0);
};

// Reports a missing export on its own. The same check opens the other tests so that they stop
// before calling a null pointer.
TEST_F(K17Module, ExportsTheEntryPoint) { ASSERT_NE(module.convert, nullptr); }

// Over the span of 340 ticks the notes read entries 0, 120 * 128 / 340 = 45 and 240 * 128 / 340 =
// 90, the first entry of each filled range. The last velocity, 150, is held to 127.
TEST_F(K17Module, ShapesTheVelocityAcrossAPhrase) {
  ASSERT_NE(module.convert, nullptr);
  params.search.noteCount = 3;
  FillCurve(params.velocityCurve, 0, 44, 120);
  FillCurve(params.velocityCurve, 45, 89, 80);
  FillCurve(params.velocityCurve, 90, 127, 150);
  GlobalEventList list({MakeNote(0, 60, 100, 100, 1), MakeNote(120, 62, 100, 100, 1), MakeNote(240, 64, 100, 100, 1)},
                       340);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 120, 100, 1), MakeNote(120, 62, 80, 100, 1),
                                             MakeNote(240, 64, 127, 100, 1), MakeMeta(340, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

// At tick 60 of 120 the curve reads entry 64, where 90 percent begins. The tempo of 100 that held
// before shaping comes back at 120, ahead of the end record.
TEST_F(K17Module, StepsTheTempoAndRestoresIt) {
  ASSERT_NE(module.convert, nullptr);
  params.search.noteCount = 2;
  FillCurve(params.tempoCurve, 0, 63, 110);
  FillCurve(params.tempoCurve, 64, 127, 90);
  GlobalEventList list({MakeMeta(0, MetaTempo, 100), MakeNote(0, 60, 100, 60, 0), MakeNote(60, 62, 100, 60, 0)}, 120);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 110), MakeNote(0, 60, 100, 60, 0),
                                             MakeMeta(60, MetaTempo, 90),  MakeNote(60, 62, 100, 60, 0),
                                             MakeMeta(120, MetaTempo, 100), MakeMeta(120, MetaEnd, 0)};
  // Six records of 8 bytes: the four given, end record included, and the two appended tempos.
  EXPECT_EQ(list.used, 48);
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

// The list has no tempo record to change in place, so the curve must append one, and a capacity
// equal to the used size leaves no room for it.
TEST_F(K17Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  FillCurve(params.tempoCurve, 0, 127, 110);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

// Both curves would change the list, so the zero amounts are what stops the rule. It still counts
// as a success, with the used size left at two records.
TEST_F(K17Module, AllAmountsZeroLeaveTheListUntouched) {
  ASSERT_NE(module.convert, nullptr);
  FillCurve(params.tempoCurve, 0, 127, 110);
  FillCurve(params.velocityCurve, 0, 127, 120);
  master = qvtest::AmountsOf(0, 0);
  slot = qvtest::AmountsOf(0, 0);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  const std::vector<EventRecord> before = list.Records();
  EXPECT_EQ(Call(list), 1);
  EXPECT_EQ(list.Records(), before);
  EXPECT_EQ(list.used, 16);
  EXPECT_EQ(list.LockCount(), 0u);
}

// Checks that a fault comes back as a result of 0 instead of reaching the caller. Unlike a full
// list, the handle stays set and the block remains the caller's.
TEST_F(K17Module, AFaultInsideTheModuleFailsTheCallAndUnlocksTheList) {
  ASSERT_NE(module.convert, nullptr);
  FillCurve(params.velocityCurve, 0, 127, 120);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  // A used size far past the block: the module's first look at the list
  // touches unmapped memory.
  int32_t used = 0x7FFFFFF8;
  // Kept equal to the false used size so that the two agree with each other.
  int32_t capacity = used;
  EXPECT_EQ(module.convert(nullptr, &params, &list.handle, &capacity, &used, &master, &slot, 0x0204, 0, 120, 11), 0);
  ASSERT_NE(list.handle, nullptr);
  EXPECT_EQ(list.LockCount(), 0u);
  // The second fault comes from a null parameter block, this time with the list's true sizes.
  EXPECT_EQ(module.convert(nullptr, nullptr, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                           11),
            0);
  EXPECT_EQ(list.LockCount(), 0u);
}

}  // namespace
}  // namespace qv
