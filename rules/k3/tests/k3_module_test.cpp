// K3.DLL, the 32-bit module, as a 32-bit process loads it: called on a
// list in movable global memory with the eleven arguments, at 120 ticks per
// quarter. The list grows when it is full.
#include <gtest/gtest.h>

#include <vector>

#include "event_buffer.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "import_patch.h"
#include "k3_params_builder.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K3Module : public ::testing::Test {
 protected:
  K3Module() {
    params.oddDuration = 150;
    params.evenVelocity = 50;
    params.oddTempo = 200;
  }
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K3_MODULE_PATH};
  K3Params params = qvtest::TrillParams();
  FeatureAmounts amounts = qvtest::AmountsOf(100, 0);
};

// Two pairs of a trill, 30-tick notes 60 apart.
const std::vector<EventRecord> kTrill = {MakeNote(0, 60, 80, 30, 0), MakeNote(60, 62, 80, 30, 0),
                                         MakeNote(120, 60, 80, 30, 0), MakeNote(180, 62, 80, 30, 0)};

// 150 % of the first notes' length, 50 % of the second notes' velocity,
// twice the tempo while a first note sounds.
const std::vector<EventRecord> kShapedTrill = {
    MakeMeta(0, MetaTempo, 240),   MakeNote(0, 60, 80, 45, 0),   MakeMeta(45, MetaTempo, 120),
    MakeNote(60, 62, 40, 30, 0),   MakeMeta(120, MetaTempo, 240), MakeNote(120, 60, 80, 45, 0),
    MakeMeta(165, MetaTempo, 120), MakeNote(180, 62, 40, 30, 0)};

TEST_F(K3Module, ShapesATrillAndHandsTheListBackUnlocked) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list(kTrill, 240);
  const HGLOBAL handle = list.handle;
  ASSERT_EQ(Call(list), 1);
  std::vector<EventRecord> expected = kShapedTrill;
  expected.push_back(MakeMeta(240, MetaEnd, 0));
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.used, 72);
  EXPECT_EQ(list.capacity, kEventBufferStep);
  EXPECT_EQ(list.handle, handle);
  EXPECT_EQ(list.LockCount(), 0u);
}

// The trill followed by controllers up to the filter's first size.
std::vector<EventRecord> TrillFillingTheFirstBlock() {
  std::vector<EventRecord> records = kTrill;
  while (records.size() + 1 < size_t(kEventBufferStep / 8)) records.push_back(MakeController(1000, 0, 7, 90));
  return records;
}

TEST_F(K3Module, AFullListGrowsToTwiceItsSizeKeepingEveryRecord) {
  ASSERT_NE(module.convert, nullptr);
  const std::vector<EventRecord> records = TrillFillingTheFirstBlock();
  GlobalEventList list(records, 2000);
  ASSERT_EQ(list.used, list.capacity);
  ASSERT_EQ(Call(list), 1);
  ASSERT_NE(list.handle, nullptr);
  EXPECT_EQ(SIZE_T(list.capacity), GlobalSize(list.handle));
  EXPECT_GE(list.capacity, 2 * kEventBufferStep);
  EXPECT_EQ(list.used, kEventBufferStep + 4 * 8);
  EXPECT_EQ(list.LockCount(), 0u);
  std::vector<EventRecord> expected = kShapedTrill;
  expected.insert(expected.end(), records.begin() + 4, records.end());
  expected.push_back(MakeMeta(2000, MetaEnd, 0));
  EXPECT_EQ(list.Records(), expected);
}

HGLOBAL WINAPI RefusedReAlloc(HGLOBAL, SIZE_T, UINT) { return nullptr; }

TEST_F(K3Module, AFailedGrowthFreesTheListAndClearsTheHandle) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list(TrillFillingTheFirstBlock(), 2000);
  const qvtest::ImportPatch refused(module.handle(), "KERNEL32.dll", "GlobalReAlloc",
                                    reinterpret_cast<const void*>(&RefusedReAlloc));
  ASSERT_TRUE(refused.applied());
  EXPECT_EQ(Call(list), 0);
  EXPECT_EQ(list.handle, nullptr);
}

TEST_F(K3Module, WithNothingActingTheListIsLeftAsItCame) {
  ASSERT_NE(module.convert, nullptr);
  amounts = qvtest::AmountsOf(0, 0);
  GlobalEventList list(kTrill, 240);
  const std::vector<EventRecord> before = list.Records();
  ASSERT_EQ(Call(list), 1);
  EXPECT_EQ(list.Records(), before);
  EXPECT_EQ(list.used, 40);
  EXPECT_EQ(list.LockCount(), 0u);
}

// At the run's start the fade-in's factor is 0.6: 0.6 * 5 is 3 in doubles
// (2 in the x87 unit's extended precision).
TEST_F(K3Module, TheFadeInComputesInDoubles) {
  ASSERT_NE(module.convert, nullptr);
  params = qvtest::QuarterPairParams();
  params.fadeInLength = 50;
  params.fadeInVelocity = 60;
  GlobalEventList list(qvtest::QuarterPairs(5), 480);
  ASSERT_EQ(Call(list), 1);
  const std::vector<EventRecord> records = list.Records();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].data1, 3);
}

}  // namespace
}  // namespace qv
