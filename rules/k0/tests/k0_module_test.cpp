// K0.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k0_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K0Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K0_MODULE_PATH};
  K0Params params{0, 5, 1, 100, 50, 50, 0, 100, 100, 100};  // intro 0..30: velocity and expression to 50 %
  FeatureAmounts amounts = qvtest::AmountsOf(100, 0);
};

TEST_F(K0Module, ShapesTheIntro) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 2), MakeNote(15, 62, 100, 10, 2), MakeNote(30, 64, 100, 10, 2)}, 60);
  ASSERT_EQ(Call(list), 1);
  // 100 * (1 - (1 - sin(t pi / 60)) / 2) at t = 0, 15, 30.
  const std::vector<EventRecord> expected = {
      MakeController(0, 2, 11, 50),   MakeNote(0, 60, 50, 10, 2),  MakeController(15, 2, 11, 85),
      MakeNote(15, 62, 85, 10, 2),    MakeController(30, 2, 11, 100), MakeNote(30, 64, 100, 10, 2),
      MakeMeta(60, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K0Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 60);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
