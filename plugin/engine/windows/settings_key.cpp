/*
 * Walks down from HKEY_CURRENT_USER one key at a time and closes each parent once its child has
 * been tried, since an open child key does not depend on its parent's handle.
 */
#include "settings_key.h"

namespace qv {

HKEY OpenSettingsKey() {
  constexpr REGSAM access = KEY_READ | KEY_WRITE;
  HKEY software = nullptr, maker = nullptr, plugin = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, access, &software) != ERROR_SUCCESS) return nullptr;
  if (RegCreateKeyExA(software, "Orvanta", 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &maker,
                      nullptr) == ERROR_SUCCESS) {
    if (RegCreateKeyExA(maker, "QVM20x64", 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &plugin,
                        nullptr) != ERROR_SUCCESS)
      plugin = nullptr;
    RegCloseKey(maker);
  }
  RegCloseKey(software);
  return plugin;
}

}  // namespace qv
