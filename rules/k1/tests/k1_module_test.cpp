// K1.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k1_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K1Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K1_MODULE_PATH};
  // A fade-out over the span's second half to 50 % velocity.
  K1Params params{0, 5, 0, 100, 100, 50, 0, 100, 100, 50, 100, 50, 0, 100};
  FeatureAmounts amounts = qvtest::AmountsOf(100, 0);
};

TEST_F(K1Module, ShapesASpanBetweenMarkers) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 120, 1), MakeNote(360, 62, 100, 120, 1)},
                       480);
  ASSERT_EQ(Call(list), 1);
  // 100 * (1 - (1 - sin(120 pi / 480)) / 2) at 360.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 120, 1),
                                             MakeNote(360, 62, 85, 120, 1), MakeMeta(480, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K1Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  params.fadeOutTempo = 80;
  GlobalEventList list({MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 120, 1)}, 480);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
