// The search on a melody worked out by hand: the line it records against
// the reference voice, and that voice left as the keys came in.
#include <gtest/gtest.h>

#include <vector>

#include "counterpoint_fixture.h"
#include "counterpoint_search.h"

namespace qv {
namespace {

using qvtest::FixtureLine;

TEST(CounterpointSearch, RecordsTheLineAgainstTheKeysAsTheyCameIn) {
  // The keys 62 64 61 62 as the entry hands them over: entry 0 the first
  // key. The tonic is 2, so line and reference start as 60 62 59 60; note
  // by note the cheapest candidates are 58 (0), 62 (0) and 60, the only
  // one on the reference's pitch class at the end. One level per position,
  // 16 candidates each.
  const std::vector<int32_t> keys = {62, 64, 61, 62};
  FixtureLine fixture(keys);
  const SearchSettings settings{2, {62}, 1, 4, 1};
  std::vector<int64_t> stack(SearchStackBytes(settings) / sizeof(int64_t) + 1);
  SearchStatistics statistics;
  ASSERT_TRUE(SetupSearch(fixture.line, settings, stack.data(), statistics));

  const CounterpointArrays& a = fixture.line.arrays();
  EXPECT_EQ(fixture.line.tonic, 2);
  EXPECT_EQ(std::vector<int32_t>(a.bestLine + 1, a.bestLine + 5), (std::vector<int32_t>{62, 60, 64, 62}));
  EXPECT_EQ(std::vector<int32_t>(a.pitchLine + 1, a.pitchLine + 5), (std::vector<int32_t>{60, 58, 62, 60}));
  EXPECT_EQ(std::vector<int32_t>(a.referenceLine + 1, a.referenceLine + 5), (std::vector<int32_t>{60, 62, 59, 60}));
  EXPECT_EQ(statistics.levels, 3);
  EXPECT_EQ(statistics.costCalls, 48);
}

}  // namespace
}  // namespace qv
