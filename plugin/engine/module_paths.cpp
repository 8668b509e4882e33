/*
 * Derives the module folder and joins file names to it directly, without adding a separator, so
 * ModuleDirectory must end in one, as ModuleFolderOf leaves it.
 */
#include "module_paths.h"

#include <cstdio>
#include <cstring>

#include "rule_selection.h"

namespace qv {

std::string ModuleFolderOf(const std::string& modulePath) {
  const size_t separator = modulePath.find_last_of("\\/");
  // The separator is kept: "C:\Fx\a.dll" gives "C:\Fx\".
  return separator == std::string::npos ? std::string() : modulePath.substr(0, separator + 1);
}

void SetModuleDirectory(const std::string& folder) {
  const bool fits = folder.size() < sizeof ModuleDirectory;
  // Size plus one takes the terminating zero along, which is why the folder must be strictly
  // shorter than the buffer.
  std::memcpy(ModuleDirectory, folder.c_str(), fits ? folder.size() + 1 : 1);
  if (!fits) ModuleDirectory[0] = '\0';
}

std::string HelpFilePathIn(const std::string& folder) { return folder.empty() ? folder : folder + "QVM20.chm"; }

bool BuildModuleFilePath(const char* fileName, char (&path)[kModulePathSize]) {
  if (!ModuleDirectory[0]) return false;
  const int length = std::snprintf(path, sizeof path, "%s%s", ModuleDirectory, fileName);
  // snprintf returns the length the whole text needs, so a result of the buffer size or more means
  // the path was cut.
  return length > 0 && length < int(sizeof path);
}

bool BuildRulePath(uint16_t ruleNumber, char (&path)[kModulePathSize]) {
  if (!ModuleDirectory[0]) return false;
  const std::string built = BuildRulePath(ModuleDirectory, ruleNumber);
  if (built.size() >= sizeof path) return false;
  std::memcpy(path, built.c_str(), built.size() + 1);
  return true;
}

}  // namespace qv
