// K21.DLL as the filter calls it, on a list in movable global memory. The
// generator is seeded from the clock, so the amounts give strength 100
// whatever it draws: slot 200 and master 50, randomness 0.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k21_params_builder.h"
#include "k21_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K21Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &master, &slot, 0x0204, 0, 120,
                          11);
  }
  qvtest::LoadedRuleModule module{K21_MODULE_PATH};
  K21Params params = qvtest::OpenK21Params();
  FeatureAmounts master = qvtest::AmountsOf(50, 0);
  FeatureAmounts slot = qvtest::AmountsOf(200, 0);
};

TEST_F(K21Module, LengthensTheNotesAndScalesTheTempoUnderThem) {
  ASSERT_NE(module.convert, nullptr);
  params.durationPercent = 150;
  params.tempoPercent = 150;
  GlobalEventList list({MakeNote(0, 60, 80, 100, 0), MakeNote(120, 60, 80, 50, 0)}, 170);
  ASSERT_EQ(Call(list), 1);
  // 120 (cut at the next 60) and 75; tempo 180 under each, 120 between.
  const std::vector<EventRecord> expected = {MakeMeta(0, MetaTempo, 180),   MakeNote(0, 60, 80, 120, 0),
                                             MakeMeta(120, MetaTempo, 120), MakeMeta(120, MetaTempo, 180),
                                             MakeNote(120, 60, 80, 75, 0),  MakeMeta(195, MetaTempo, 120),
                                             MakeMeta(195, MetaEnd, 0)};
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K21Module, AFullListIsFreedWithTheHandleCleared) {
  ASSERT_NE(module.convert, nullptr);
  params.tempoPercent = 150;
  GlobalEventList list({MakeNote(0, 60, 80, 100, 0)}, 100);
  list.capacity = list.used;
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

}  // namespace
}  // namespace qv
