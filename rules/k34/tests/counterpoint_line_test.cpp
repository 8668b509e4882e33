// The line's running tallies against their definitions, on hand-made lines
// and after every kind of later write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "counterpoint_fixture.h"

namespace qv {
namespace {

using qvtest::FixtureLine;

TEST(CounterpointLine, StepsWithoutAClassOfTheirOwnCountAsTheStepBefore) {
  // Steps +2 six times, then +9 and +11 (classed as the +2 before them),
  // then 0: class +2 eight times against one 0.
  FixtureLine carried({60, 62, 64, 66, 68, 70, 72, 81, 92, 92, 92});
  EXPECT_TRUE(carried.line.StepOverused(11, 94));
  EXPECT_FALSE(carried.line.StepOverused(11, 89));  // a step of -3
  // With +3 and +4 instead, class +2 is six times against two of +3.
  FixtureLine plain({60, 62, 64, 66, 68, 70, 72, 75, 79, 79, 79});
  EXPECT_FALSE(plain.line.StepOverused(11, 81));
}

TEST(CounterpointLine, CountsCrossingsOfTheReference) {
  // Notes of length 4: note k's reference is entry (k - 1) / 2 + 1, so the
  // line less its reference is 0, 2, 2, -2, -6, 6, 6 at notes 1 to 7.
  FixtureLine line({60, 62, 64, 60, 58, 70, 66}, {4, 4, 4, 4, 4, 4, 8}, 0, 1);
  EXPECT_EQ(line.line.CrossingsBefore(4), 1);  // notes 3 and 4
  EXPECT_EQ(line.line.CrossingsBefore(5), 1);
  EXPECT_EQ(line.line.CrossingsBefore(6), 2);  // notes 5 and 6
  EXPECT_EQ(line.line.CrossingsBefore(7), 2);
}

// The tallies' definitions, read straight off the line.
int32_t RangeOf(const CounterpointLine& line, int32_t i, int32_t x) {
  int32_t low = x, high = x;
  for (int32_t k = 1; k < i; ++k) {
    low = std::min(low, line.pitch(k));
    high = std::max(high, line.pitch(k));
  }
  return i > 1 ? high - low : 0;
}

int32_t CountOf(const CounterpointLine& line, int32_t i, int32_t x) {
  int32_t n = 0;
  for (int32_t k = 0; k < i; ++k) n += line.pitch(k) == x;
  return n;
}

int32_t CrossingsOf(const CounterpointLine& line, int32_t i) {
  int32_t n = 0;
  for (int32_t k = 3; k < i; ++k) {
    const int32_t here = line.pitch(k) - line.ReferenceAt(line.onset(k));
    const int32_t next = line.pitch(k + 1) - line.ReferenceAt(line.onset(k + 1));
    n += here * next < 0;
  }
  return n;
}

TEST(CounterpointLine, TalliesFollowWritesBehindTheScoredNote) {
  const std::vector<int32_t> pitches = {60, 64, 58, 70, 61, 66, 59, 72, 63, 60, 68, 57, 65, 62, 71, 60};
  FixtureLine fixture(pitches, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8}, 0, 1);
  CounterpointLine& line = fixture.line;
  // The scored note moves forward while earlier entries are rewritten, as
  // the search does; each answer is checked against its definition.
  uint32_t state = 7;
  for (int32_t i = 2; i <= 15; ++i) {
    for (int round = 0; round < 6; ++round) {
      state = state * 1103515245u + 12345u;
      const int32_t k = 1 + int32_t(state >> 16) % i;
      line.SetPitch(k, 55 + int32_t(state >> 8) % 20);
      for (int32_t x : {55, 60, 61, 66, 75}) {
        EXPECT_EQ(line.RangeWith(i, x), RangeOf(line, i, x)) << i << " " << x;
        EXPECT_EQ(line.CountBefore(i, x), CountOf(line, i, x)) << i << " " << x;
      }
      EXPECT_EQ(line.CrossingsBefore(i), CrossingsOf(line, i)) << i;
    }
  }
}

TEST(CounterpointLine, StepTalliesFollowWritesLikeAFreshLine) {
  std::vector<int32_t> pitches = {60, 62, 64, 66, 68, 70, 72, 81, 92, 92, 92, 94, 96, 98, 100};
  FixtureLine edited(pitches);
  uint32_t state = 3;
  for (int32_t i = 11; i <= 14; ++i) {
    for (int round = 0; round < 8; ++round) {
      state = state * 1103515245u + 12345u;
      const int32_t k = 1 + int32_t(state >> 16) % (i - 1);
      const int32_t value = 60 + int32_t(state >> 8) % 40;
      edited.line.SetPitch(k, value);
      pitches[size_t(k - 1)] = value;
      FixtureLine fresh(pitches);
      for (int32_t x = 80; x <= 110; ++x)
        EXPECT_EQ(edited.line.StepOverused(i, x), fresh.line.StepOverused(i, x)) << i << " " << x;
    }
  }
}

}  // namespace
}  // namespace qv
