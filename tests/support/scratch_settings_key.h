#pragma once
// A settings key of the test program's own below HKEY_CURRENT_USER, lent to
// the code that would open the plug-in's real one; removed with its
// sub-keys when the test is done.
#include <windows.h>

#include <map>
#include <string>

namespace qvtest {

inline std::string ScratchSettingsPath() {
  return "Software\\QvTest\\Settings" + std::to_string(GetCurrentProcessId());
}

// Opens (creating) the scratch key with read and write access, as the real opener does.
inline HKEY OpenScratchSettings() {
  HKEY key = nullptr;
  return RegCreateKeyExA(HKEY_CURRENT_USER, ScratchSettingsPath().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS
             ? key
             : nullptr;
}

struct ScratchSettings {
  ScratchSettings() { RegDeleteTreeA(HKEY_CURRENT_USER, ScratchSettingsPath().c_str()); }
  ~ScratchSettings() { RegDeleteTreeA(HKEY_CURRENT_USER, ScratchSettingsPath().c_str()); }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  std::string OptionsPath() const { return ScratchSettingsPath() + "\\Options"; }
  void Store(const char* name, DWORD type, const void* data, DWORD size) const {
    HKEY options = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, OptionsPath().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &options, nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExA(options, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(options);
  }
  void StoreNumber(const char* name, DWORD number) const { Store(name, REG_DWORD, &number, sizeof number); }
  // Every value of the "Options" sub-key that is a four-byte DWORD, by name.
  std::map<std::string, DWORD> Numbers() const {
    std::map<std::string, DWORD> numbers;
    HKEY options = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, OptionsPath().c_str(), 0, KEY_READ, &options) != ERROR_SUCCESS)
      return numbers;
    char name[64];
    for (DWORD i = 0;; ++i) {
      DWORD nameSize = sizeof name, type = 0, number = 0, size = sizeof number;
      if (RegEnumValueA(options, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
          ERROR_SUCCESS)
        break;
      if (type == REG_DWORD && size == 4) numbers[name] = number;
    }
    RegCloseKey(options);
    return numbers;
  }
  DWORD ValueCount() const {
    HKEY options = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, OptionsPath().c_str(), 0, KEY_READ, &options) != ERROR_SUCCESS) return 0;
    DWORD values = 0;
    RegQueryInfoKeyA(options, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(options);
    return values;
  }
};

}  // namespace qvtest
