#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "category_pick.h"
#include "control_helpers.h"

namespace qv {
namespace {

// The category list sorts its items: where a "[" folder lands decides which
// branch of a refused pick the page reaches.
TEST(CategoryListOrder, ASortedListPutsABracketFolderFirstSoItsRefusalStaysOnItWithNoStyles) {
  HWND list = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 100, 200, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  for (const char* name : {"Latin", "[Old]", "Empty"}) SendMessageA(list, CB_ADDSTRING, 0, LPARAM(name));
  const std::vector<std::string> items = fw::ComboItems(list);
  DestroyWindow(list);
  const std::vector<std::string> expected = {"[Old]", "Empty", "Latin"};
  EXPECT_EQ(items, expected);
  const CategoryPick pick = PickCategory(items, 0);
  EXPECT_EQ(pick.item, 0);
  EXPECT_TRUE(pick.refused);
  EXPECT_FALSE(pick.open);
}

}  // namespace
}  // namespace qv
