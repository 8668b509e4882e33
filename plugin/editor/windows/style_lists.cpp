/*
 * Collects names from the folders under STYLES. Both lists go through ForEachEntry, which hands
 * every entry found to a callback that decides whether to keep it. Without a module directory, or
 * when the search finds nothing, the list comes back empty.
 */
#include "style_lists.h"

#include <windows.h>

#include <functional>

#include "module_values.h"
#include "style_path.h"
#include "style_texts.h"

namespace qv {
namespace {

void ForEachEntry(const std::string& pattern, const std::function<void(const WIN32_FIND_DATAA&)>& take) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // The first entry is already in found when the search opens, so it is taken before asking for
  // the next.
  do take(found);
  while (FindNextFileA(search, &found));
  FindClose(search);
}

// ModuleDirectory has to end in a backslash, as none is added here.
std::string StylesFolder() { return std::string(ModuleDirectory) + "STYLES\\"; }

}  // namespace

std::vector<std::string> ListStyleCategories() {
  std::vector<std::string> names;
  if (!ModuleDirectory[0]) return names;
  ForEachEntry(StylesFolder() + "*.*", [&names](const WIN32_FIND_DATAA& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsListedCategory(found.cFileName))
      names.push_back(found.cFileName);
  });
  return names;
}

std::vector<std::string> ListCategoryStyles(const std::string& category) {
  std::vector<std::string> names;
  // The category becomes part of a path, so it is checked before the search pattern is built.
  if (!ModuleDirectory[0] || !IsValidStyleName(category)) return names;
  ForEachEntry(StylesFolder() + category + "\\*" + kStyleExtension, [&names](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    // A name of dots alone names no file the reader can open.
    const std::optional<std::string> name = StyleNameFromFileName(found.cFileName);
    if (name && IsValidStyleName(*name)) names.push_back(*name);
  });
  return names;
}

}  // namespace qv
