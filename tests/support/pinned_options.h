#pragma once
// The plug-in's stored options in the current user's real settings key, for
// a test of the real plug-in that relies on them: its factory's first filter
// loads them. They are removed again after the test. Test programs that use
// this take the registry-settings lock.
#include <windows.h>

#include <map>
#include <string>

namespace qvtest {

inline constexpr char kRealOptionsPath[] = "Software\\Orvanta\\QVM20x64\\Options";

// The built-in options, stored: expression on 11, markers on 100, nothing thinned.
inline std::map<std::string, DWORD> BuiltInStoredOptions() {
  return {{"BITmp", 0}, {"ITmp", 2}, {"BIVol", 0}, {"IVol", 2}, {"BIPch", 0}, {"IPch", 2}, {"BIModW", 0},
          {"IModW", 5}, {"BIPan", 0}, {"IPan", 5}, {"VolB", 11}, {"PhrT", 0}, {"Ctrl", 100}};
}

struct PinnedOptions {
  explicit PinnedOptions(const std::map<std::string, DWORD>& values = BuiltInStoredOptions()) {
    RegDeleteTreeA(HKEY_CURRENT_USER, kRealOptionsPath);
    HKEY options = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRealOptionsPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &options, nullptr) != ERROR_SUCCESS)
      return;
    for (const auto& [name, number] : values)
      RegSetValueExA(options, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(options);
  }
  ~PinnedOptions() { RegDeleteTreeA(HKEY_CURRENT_USER, kRealOptionsPath); }
  PinnedOptions(const PinnedOptions&) = delete;
  PinnedOptions& operator=(const PinnedOptions&) = delete;
};

}  // namespace qvtest
