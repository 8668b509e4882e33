#pragma once
// Where a style lives: ModuleDirectory + "STYLES\" + category + "\" + name +
// ".cnv". Names come from saved states too, so none may lead outside the
// style folder.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr char kStyleExtension[] = ".cnv";

// A name is one folder or file name: not empty, without "\", "/" or ":",
// and not made of dots and spaces only ("." and ".." among them, which the
// platform may reach by trimming trailing dots and spaces).
bool IsValidStyleName(std::string_view name);

// The style file's path, or nothing when category or name is not valid.
// moduleDirectory ends with a backslash.
std::optional<std::string> BuildStylePath(std::string_view moduleDirectory, std::string_view category,
                                          std::string_view name);

// The style named by a file of a category folder: the file name without
// ".cnv" (in any letter case), so "Bossa.Soft.cnv" is "Bossa.Soft"; nothing
// for a file that does not end in ".cnv".
std::optional<std::string> StyleNameFromFileName(std::string_view fileName);

}  // namespace qv
