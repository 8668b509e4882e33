// K30.DLL as the filter calls it: loaded from the deliverables folder and
// called on a list in movable global memory.
#include <gtest/gtest.h>

#include <vector>

#include "event_record_printing.h"
#include "k30_params_builder.h"
#include "k30_rule.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K30Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K30_MODULE_PATH};
  K30Params params = qvtest::QuietK30Params();
  FeatureAmounts amounts{};
};

TEST_F(K30Module, ExportsTheEntryPoint) { ASSERT_NE(module.convert, nullptr); }

TEST_F(K30Module, AppendsAPolyphonyMarkerBehindThePartsNotes) {
  ASSERT_NE(module.convert, nullptr);
  params.polyphonyEnable = 1;
  const std::vector<EventRecord> notes = {MakeNote(0, 36, 100, 60, 2), MakeNote(0, 38, 100, 60, 2),
                                          MakeNote(0, 42, 100, 60, 2), MakeNote(0, 46, 100, 60, 2)};
  GlobalEventList list(notes, 60);
  ASSERT_EQ(Call(list), 1);
  std::vector<EventRecord> expected = notes;
  expected.push_back(MakeNote(0, 3, 1, 7, 0));
  expected.push_back(MakeMeta(60, MetaEnd, 0));
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.LockCount(), 0u);
}

// Nothing on keys 16 and above: no window, even without a display.
TEST_F(K30Module, ShowsNoWindowForAPartOfMarkersOnly) {
  ASSERT_NE(module.convert, nullptr);
  params.showMask = 1;
  GlobalEventList list({MakeNote(0, 3, 1, 7, 0)}, 60);
  ASSERT_EQ(Call(list), 1);
  EXPECT_EQ(list.Records().size(), 2u);
  EXPECT_EQ(list.LockCount(), 0u);
}

}  // namespace
}  // namespace qv
