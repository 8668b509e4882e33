/*
 * Turns the selected list index into the category to open, falling back to item 0 when the chosen
 * name is refused.
 */
#include "category_pick.h"

namespace qv {
namespace {

bool Refused(const std::string& name) { return !name.empty() && name[0] == '['; }

}  // namespace

CategoryPick PickCategory(const std::vector<std::string>& items, int selected) {
  if (selected < 0 || size_t(selected) >= items.size()) return CategoryPick{-1, false, false};
  if (!Refused(items[size_t(selected)])) return CategoryPick{selected, false, true};
  // The range check has shown that the list is not empty. For {"A", "[B"}, picking 1 gives {0,
  // true, true}.
  return CategoryPick{0, true, !Refused(items[0])};
}

}  // namespace qv
