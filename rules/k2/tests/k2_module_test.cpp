// K2.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k2_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K2Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K2_MODULE_PATH};
  // Runs of 3 to 4 notes; a fade-in over the phrase's first half from 50 %
  // velocity.
  K2Params params{0, 5, 3, 4, 1, 12, 0, 64, 50, 100, 50, 0, 50, 0, 100, 100, 0, 0, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0};
  FeatureAmounts amounts = qvtest::AmountsOf(100, 0);
};

TEST_F(K2Module, ShapesAPhrase) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list({MakeNote(0, 60, 100, 120, 0), MakeNote(120, 62, 100, 120, 0), MakeNote(240, 64, 100, 120, 0),
                        MakeNote(360, 65, 100, 120, 0)},
                       480);
  ASSERT_EQ(Call(list), 1);
  // a = 240: 100 * (1 - (1 - sin(t pi / 480)) / 2) at 0 and 120.
  const std::vector<EventRecord> expected = {MakeNote(0, 60, 50, 120, 0), MakeNote(120, 62, 85, 120, 0),
                                             MakeNote(240, 64, 100, 120, 0), MakeNote(360, 65, 100, 120, 0),
                                             MakeMeta(480, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K2Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  params.fadeInTempo = 80;
  GlobalEventList list({MakeNote(0, 60, 100, 120, 0), MakeNote(120, 62, 100, 120, 0), MakeNote(240, 64, 100, 120, 0)},
                       480);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
