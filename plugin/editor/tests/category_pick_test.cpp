/*
 * Checks PickCategory against two orders of the same three folders, covering plain picks, bracket
 * folders and selections outside the list.
 */
#include "category_pick.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CategoryPick, ABracketFolderFallsBackToTheFirstOnceAndAFirstBracketFolderStaysEmpty) {
  const std::vector<std::string> lettersFirst = {"Empty", "Latin", "[Old]"};
  const std::vector<std::string> bracketFirst = {"[Old]", "Empty", "Latin"};
  struct Case {
    const std::vector<std::string>& items;
    int selected;
    int item;
    bool refused, open;
  };
  // With letters first, picking "[Old]" at 2 is refused and falls back to item 0, which opens.
  // With "[Old]" itself at 0 there is no further fallback, so nothing opens.
  for (const Case& c : {Case{lettersFirst, 1, 1, false, true}, Case{lettersFirst, 2, 0, true, true},
                        Case{bracketFirst, 0, 0, true, false}, Case{bracketFirst, 2, 2, false, true},
                        Case{lettersFirst, -1, -1, false, false}, Case{lettersFirst, 3, -1, false, false}}) {
    const CategoryPick pick = PickCategory(c.items, c.selected);
    EXPECT_EQ(pick.item, c.item) << c.items[0] << " " << c.selected;
    EXPECT_EQ(pick.refused, c.refused) << c.items[0] << " " << c.selected;
    EXPECT_EQ(pick.open, c.open) << c.items[0] << " " << c.selected;
  }
  // The empty list stands apart because the loop's failure messages read items[0].
  EXPECT_EQ(PickCategory({}, 0).item, -1);
}

}  // namespace
}  // namespace qv
