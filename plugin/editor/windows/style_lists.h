#pragma once
// What the style folder holds: the categories (its sub-folders) and the
// styles of one category (its ".cnv" files), in the order found.
#include <string>
#include <vector>

namespace qv {

// The folders of ModuleDirectory + "STYLES" whose names do not begin with ".".
std::vector<std::string> ListStyleCategories();

// The names of the style files of a category's folder, each less ".cnv";
// nothing for a category name that would lead outside the style folder.
std::vector<std::string> ListCategoryStyles(const std::string& category);

}  // namespace qv
