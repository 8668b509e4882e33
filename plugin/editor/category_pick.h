#pragma once
// Which category a pick in the category list opens. A folder whose name
// begins with "[" cannot be chosen: the first category is taken instead,
// and when it begins with "[" too it stays selected with no styles, so the
// refusal is shown once per pick.
#include <string>
#include <vector>

namespace qv {

struct CategoryPick {
  int item;      // the list item to select; -1: no selection, nothing to do
  bool refused;  // show "Can't open file" once
  bool open;     // take the item as the style category and list its styles
};

CategoryPick PickCategory(const std::vector<std::string>& items, int selected);

}  // namespace qv
