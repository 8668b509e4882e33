#include "module_options_store.h"

#include "module_values.h"
#include "stored_options.h"

namespace qv {
namespace {

// The "Options" sub-key, created when missing; none when it cannot be had.
HKEY OpenOptionsKey(SettingsKeyOpener openSettings) {
  HKEY settings = openSettings();
  if (!settings) return nullptr;
  HKEY options = nullptr;
  if (RegCreateKeyExA(settings, "Options", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                      &options, nullptr) != ERROR_SUCCESS)
    options = nullptr;
  RegCloseKey(settings);
  return options;
}

StoredNumber ReadStored(SettingsKeyOpener openSettings, StoredOption option) {
  HKEY options = OpenOptionsKey(openSettings);
  if (!options) return std::nullopt;
  uint8_t data[4] = {};
  DWORD size = sizeof data;
  const LONG read = RegQueryValueExA(options, StoredOptionName(option), nullptr, nullptr, data, &size);
  RegCloseKey(options);
  return read == ERROR_SUCCESS ? StoredNumberFromData(data, size) : std::nullopt;
}

}  // namespace

void LoadModuleOptions(SettingsKeyOpener openSettings) {
  std::array<StoredNumber, kStoredOptionCount> values;
  for (int option = 0; option < kStoredOptionCount; ++option)
    values[option] = ReadStored(openSettings, StoredOption(option));
  TheModuleOptions = OptionsFromStore(values);
}

void WriteModuleOptions(const ModuleOptions& options, SettingsKeyOpener openSettings) {
  for (const StoredWrite& write : OptionsToStore(options)) {
    HKEY key = OpenOptionsKey(openSettings);
    if (!key) continue;
    const DWORD number = write.number;
    RegSetValueExA(key, StoredOptionName(write.option), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
  }
}

}  // namespace qv
