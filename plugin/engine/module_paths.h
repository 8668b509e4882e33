#pragma once
// Names of the plug-in's files. Each is built from ModuleDirectory and never
// relative to the current directory: without a module folder there is none.
#include <cstdint>
#include <string>

#include "module_values.h"

namespace qv {

// The folder of a module file path, ending in its last separator; empty when
// the path names no folder.
std::string ModuleFolderOf(const std::string& modulePath);

// ModuleDirectory := folder; a folder that does not fit leaves it empty.
void SetModuleDirectory(const std::string& folder);

// The help file "QVM20.chm" in a module folder; empty without a folder.
std::string HelpFilePathIn(const std::string& folder);

// ModuleDirectory + fileName; false without a module folder or when it does
// not fit.
bool BuildModuleFilePath(const char* fileName, char (&path)[kModulePathSize]);

// BuildRulePath (rule_selection.h) in ModuleDirectory, into a fixed buffer;
// false as BuildModuleFilePath.
bool BuildRulePath(uint16_t ruleNumber, char (&path)[kModulePathSize]);

}  // namespace qv
