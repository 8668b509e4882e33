/*
 * Checks style names and turns them into file paths and back. Both names must pass the same check
 * before any of the path is put together.
 */
#include "style_path.h"

#include <algorithm>

namespace qv {

namespace {

// Changes ASCII letters only and ignores the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool IsValidStyleName(std::string_view name) {
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  // An empty name and "..." both give npos here and are refused; "..a" passes because of its
  // letter.
  return name.find_first_not_of(". ") != std::string_view::npos;
}

std::optional<std::string> BuildStylePath(std::string_view moduleDirectory, std::string_view category,
                                          std::string_view name) {
  if (!IsValidStyleName(category) || !IsValidStyleName(name)) return std::nullopt;
  std::string path(moduleDirectory);
  path += "STYLES\\";
  path += category;
  path += '\\';
  path += name;
  path += kStyleExtension;
  return path;
}

std::optional<std::string> StyleNameFromFileName(std::string_view fileName) {
  const std::string_view extension(kStyleExtension);
  if (fileName.size() < extension.size()) return std::nullopt;
  const std::string_view tail = fileName.substr(fileName.size() - extension.size());
  // Only the file's side is folded, so kStyleExtension has to stay in lower case.
  if (!std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) { return AsciiLower(a) == b; }))
    return std::nullopt;
  return std::string(fileName.substr(0, fileName.size() - extension.size()));
}

}  // namespace qv
