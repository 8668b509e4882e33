/*
 * Pins the byte offsets inside FilterState, the error texts by number, and what emptying a rule
 * slot resets.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "error_code.h"
#include "filter_state.h"
#include "rule_slot.h"

namespace qv {
namespace {

TEST(EngineLayout, FilterStateBlocksFollowEachOtherWithoutGaps) {
  FilterState state;
  std::memset(&state, 0, sizeof state);
  state.amounts.pairs[0].amount = 0x0102;
  state.amounts.pairs[8].random = 0x0304;
  state.initialValues.keepTempo = 0x05060708;
  state.initialValues.pan = 0x090A;
  state.regulatorAxes[3] = 0x0B0C0D0E;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
  // The low byte comes first, so 0x0102 puts 0x02 at 520, where the pairs begin. With four bytes a
  // pair, the random of pair 8 lies at 520 + 8 * 4 + 2 = 554, and initialValues follows directly
  // at 556.
  EXPECT_EQ(bytes[520], 0x02);
  EXPECT_EQ(bytes[521], 0x01);
  EXPECT_EQ(bytes[554], 0x04);
  EXPECT_EQ(bytes[556], 0x08);
  EXPECT_EQ(bytes[586], 0x0A);
  // Entry 3 fills bytes 632 to 635, so the axes start at 632 - 3 * 4 = 620.
  EXPECT_EQ(bytes[632], 0x0E);
  EXPECT_EQ(bytes[635], 0x0B);
}

TEST(EngineLayout, ErrorTextsAreTheFixedOnes) {
  EXPECT_STREQ(ErrorCodeText(1), "No memory");
  EXPECT_STREQ(ErrorCodeText(2), "Rules Kxxx.DLL not found");
  EXPECT_STREQ(ErrorCodeText(6), "Bad file format");
  EXPECT_STREQ(ErrorCodeText(7), "Can't open file");
  EXPECT_STREQ(ErrorCodeText(13), "Can't load rule file");
  EXPECT_STREQ(ErrorCodeText(14), "Bad rule file format");
  EXPECT_STREQ(ErrorCodeText(19), "Internal MFX error");
  // A number without a text gives null, not an empty string.
  EXPECT_EQ(ErrorCodeText(0), nullptr);
  EXPECT_EQ(ErrorCodeText(20), nullptr);
}

TEST(EngineLayout, AnEmptiedSlotHoldsNothing) {
  RuleSlot slot;
  slot.ruleNumber = 17;
  slot.name[0] = 'x';
  slot.params = std::make_shared<std::vector<uint8_t>>(16);
  slot.skip = 1;
  slot.Empty();
  EXPECT_TRUE(slot.empty());
  EXPECT_EQ(slot.name[0], 0);
  EXPECT_EQ(slot.params, nullptr);
  EXPECT_EQ(slot.skip, 0);
}

}  // namespace
}  // namespace qv
