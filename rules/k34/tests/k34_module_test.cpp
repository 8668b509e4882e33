// K34.DLL, the 32-bit module, as a 32-bit process loads it: called on a
// list in movable global memory with the eleven arguments, at 120 ticks per
// quarter (sixteenth 30, thirty-second 15 ticks).
#include <gtest/gtest.h>

#include <vector>

#include "case_names.h"
#include "event_record_printing.h"
#include "fake_rule_seam.h"
#include "k34_melodies.h"
#include "rule_module_harness.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

class K34Module : public ::testing::Test {
 protected:
  int32_t Call(GlobalEventList& list) {
    return module.convert(nullptr, params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0,
                          120, 11);
  }
  qvtest::LoadedRuleModule module{K34_MODULE_PATH};
  const uint32_t params[2] = {7, 0};
  const FeatureAmounts amounts = qvtest::AmountsOf(0, 0);
};

struct ModuleCase {
  const char* what;
  std::vector<EventRecord> notes;
  std::vector<EventRecord> expected;
};

// Two notes get no new keys: the second is the last, where nothing is
// allowed. Only the merge changes them. The melody 60 62 59 60, scored
// against itself as it came in, becomes 60 58 62 60 (the native cost and
// search tests work it out note by note).
const ModuleCase kCases[] = {
    {"no note", {}, {}},
    {"the hand-worked melody",
     {MakeNote(0, 60, 100, 30, 0), MakeNote(40, 62, 100, 30, 0), MakeNote(80, 59, 100, 30, 0),
      MakeNote(120, 60, 100, 30, 0)},
     {MakeNote(0, 60, 100, 30, 0), MakeNote(40, 58, 100, 30, 0), MakeNote(80, 62, 100, 30, 0),
      MakeNote(120, 60, 100, 30, 0)}},
    {"one note", {MakeNote(40, 60, 100, 30, 0)}, {MakeNote(40, 60, 100, 30, 0)}},
    {"same key fifteen ticks apart", {MakeNote(40, 60, 100, 30, 0), MakeNote(55, 60, 90, 30, 1)},
     {MakeNote(40, 60, 100, 14, 0), MakeNote(55, 60, 90, 30, 1)}},
    {"same key fourteen ticks apart", {MakeNote(40, 60, 100, 30, 0), MakeNote(54, 60, 90, 30, 1)},
     {MakeNote(40, 60, 100, 30, 0)}},
};

class K34ModuleCase : public K34Module, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(K34ModuleCase, ComesBackMergedAndUnlocked) {
  ASSERT_NE(module.convert, nullptr);
  GlobalEventList list(GetParam().notes, 200);
  ASSERT_EQ(Call(list), 1);
  std::vector<EventRecord> expected = GetParam().expected;
  expected.push_back(MakeMeta(200, MetaEnd, 0));
  EXPECT_EQ(list.Records(), expected);
  EXPECT_EQ(list.used, int32_t(expected.size() * 8));
  EXPECT_EQ(list.LockCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lists, K34ModuleCase, ::testing::ValuesIn(kCases), qvtest::CaseName());

TEST_F(K34Module, RunsTheLongestBenchmarkMelody) {
  ASSERT_NE(module.convert, nullptr);
  uint32_t endTime = 0;
  const std::vector<EventRecord> notes = qvtest::WorstMelody(1 << 17, endTime);
  GlobalEventList list(notes, endTime);
  ASSERT_EQ(list.used, int32_t((notes.size() + 1) * 8));
  ASSERT_EQ(Call(list), 1);
  EXPECT_EQ(list.LockCount(), 0u);
  const std::vector<EventRecord> after = list.Records();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), MakeMeta(endTime, MetaEnd, 0));
  for (size_t k = 0; k + 1 < after.size(); ++k) ASSERT_TRUE(after[k].isNote()) << k;
}

}  // namespace
}  // namespace qv
