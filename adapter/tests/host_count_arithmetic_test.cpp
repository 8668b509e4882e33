/*
 * Checks that the host's time and count conversions give the exact result where it fits in int32_t
 * and otherwise stop at the nearest end of the range.
 */
#include <gtest/gtest.h>

#include "host_count_arithmetic.h"

namespace pontavo {
namespace {

TEST(HostCountArithmetic, GivesTheExactResultWhereItFitsAndTheNearestEnd) {
  const struct {
    int32_t time, length, end;
  } loops[] = {
      {480, 960, 1440},
      {480, -960, -480},
      {INT32_MAX, 1, INT32_MAX},
      {INT32_MAX - 10, 20, INT32_MAX},
      {INT32_MIN, -1, INT32_MIN},
      {INT32_MAX, INT32_MIN, -1},
      {INT32_MIN, INT32_MAX, -1},
  };
  for (const auto& l : loops) EXPECT_EQ(LoopEnd(l.time, l.length), l.end) << l.time << " + " << l.length;
}

TEST(HostCountArithmetic, CountsFromOneAndFromZeroStayWithinInt32) {
  const struct {
    int32_t fromOne, fromZero;
  } counts[] = {{1, 0}, {2, 1}, {0, -1}, {INT32_MAX, INT32_MAX - 1}, {INT32_MIN + 1, INT32_MIN}};
  for (const auto& c : counts) {
    EXPECT_EQ(CountedFromZero(c.fromOne), c.fromZero);
    EXPECT_EQ(CountedFromOne(c.fromZero), c.fromOne);
  }
  // Kept out of the table because the way back does not hold here: INT32_MIN stays as it is, and
  // counting that from one would give INT32_MIN + 1.
  EXPECT_EQ(CountedFromZero(INT32_MIN), INT32_MIN);
  EXPECT_EQ(CountedFromOne(INT32_MAX), INT32_MAX);
}

}  // namespace
}  // namespace pontavo
