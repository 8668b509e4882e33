#pragma once
// The page's texts of a style's numbers, and which folders are categories.
#include <cstdint>
#include <string>

namespace qv {

// "low", or "low...high" when they differ.
std::string ShowRangeText(int16_t low, int16_t high);

// The note-length names of low and high ("1/8", "1/1...1/4"); a value
// below every threshold shows the shortest, "1/64T".
std::string ShowNoteLengthRange(int16_t low, int16_t high);

// A category is any folder whose name does not begin with ".".
bool IsListedCategory(const std::string& folderName);

}  // namespace qv
