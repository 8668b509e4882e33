/*
 * Checks the decisions taken from a slot alone before its module is called: whether the slot runs,
 * and which K<n>.DLL its number names. No module is loaded, so the paths needn't exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rule_selection.h"

namespace qv {
namespace {

RuleSlot Slot(uint16_t number, uint16_t skip = 0, bool withParams = true) {
  RuleSlot slot;
  slot.ruleNumber = number;
  slot.skip = skip;
  if (withParams) slot.params = std::make_shared<std::vector<uint8_t>>(4096);
  return slot;
}

TEST(RuleSelection, RunsEveryActiveSlotButRules13_15And18) {
  for (uint16_t number : {0, 1, 12, 14, 16, 17, 19, 50, 63, 64, 0x7FFF, 0x8000, 0xFFFE}) {
    EXPECT_TRUE(IsRuleSlotRun(Slot(number))) << number;
  }
  for (uint16_t number : {13, 15, 18}) {
    EXPECT_FALSE(IsRuleSlotRun(Slot(number))) << number;
  }
}

TEST(RuleSelection, PassesByEmptyAndSwitchedOffSlots) {
  EXPECT_FALSE(IsRuleSlotRun(RuleSlot()));
  EXPECT_FALSE(IsRuleSlotRun(Slot(kEmptyRuleNumber)));
  EXPECT_FALSE(IsRuleSlotRun(Slot(17, 1)));
  // Skip is not a plain 0 or 1: another nonzero value switches the slot off as well.
  EXPECT_FALSE(IsRuleSlotRun(Slot(17, 0xFF)));
}

TEST(RuleSelection, ASlotWithoutParametersIsStillRunSoThatItsCallFails) {
  EXPECT_TRUE(IsRuleSlotRun(Slot(17, 0, false)));
}

TEST(RuleSelection, ModuleNamesTakeTheNumberAsSigned16Bits) {
  EXPECT_EQ(RuleModuleFileName(0), "K0.DLL");
  EXPECT_EQ(RuleModuleFileName(3), "K3.DLL");
  EXPECT_EQ(RuleModuleFileName(17), "K17.DLL");
  EXPECT_EQ(RuleModuleFileName(63), "K63.DLL");
  EXPECT_EQ(RuleModuleFileName(32767), "K32767.DLL");
  // From 32768 on the number wraps when read as signed: 32768 becomes -32768, and 65534 becomes
  // 65534 - 65536 = -2, minus sign included in the file name.
  EXPECT_EQ(RuleModuleFileName(32768), "K-32768.DLL");
  EXPECT_EQ(RuleModuleFileName(65534), "K-2.DLL");
}

TEST(RuleSelection, ModulesLieInTheModuleDirectory) {
  EXPECT_EQ(BuildRulePath("C:\\Plug\\", 21), "C:\\Plug\\K21.DLL");
}

}  // namespace
}  // namespace qv
