#pragma once
// The module options in the registry: loaded into TheModuleOptions, and
// written back after the options dialog's OK. Each value opens the
// settings key on its own; a key or value that cannot be had gives the
// value's default when loading and is skipped when writing.
#include <windows.h>

#include "module_options.h"
#include "settings_key.h"

namespace qv {

// The key whose "Options" sub-key holds the values; tests lend a scratch key.
using SettingsKeyOpener = HKEY (*)();

void LoadModuleOptions(SettingsKeyOpener openSettings = OpenSettingsKey);
void WriteModuleOptions(const ModuleOptions& options, SettingsKeyOpener openSettings = OpenSettingsKey);

}  // namespace qv
