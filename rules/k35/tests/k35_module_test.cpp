// K35.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory. The generator is seeded from
// the clock, so the amounts give strength 100 whatever it draws: slot 200
// and master 50, randomness 0, give trunc((200 + x) * 50 / 100) with x 0 or
// 1; the durations take the variable amount, also 50.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k35_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K35Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                          11);
  }
  qvtest::LoadedRuleModule module{K35_MODULE_PATH};
  // Marker mode: the release point 60 ticks before the segment's end, the
  // fade 60 ticks before it.
  K35Params params{{0, 5, 60, {0, 0}, 1, 0, 4, 100, 0, 20}, 0, 0};
  FeatureAmounts master = qvtest::AmountsOf(50, 0);
  FeatureAmounts slot = qvtest::AmountsOf(200, 0);
};

TEST_F(K35Module, CutsTheNotesSoundingAtTheSegmentsEnd) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 480, 2)}, 480);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 420, 2),
                                             MakeMeta(480, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K35Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  params.release.releaseWheel = 100;
  GlobalEventList list({MakeMeta(0, MetaMarker, 0), MakeNote(0, 60, 100, 480, 2)}, 480);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
