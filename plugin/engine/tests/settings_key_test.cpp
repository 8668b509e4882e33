#include <gtest/gtest.h>

#include "settings_key.h"

namespace qv {
namespace {

constexpr char kSettingsPath[] = "Software\\Orvanta\\QVM20x64";

bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Starts from a missing key: removed with its sub-keys (the stored options
// live in one, made here so that the removal is seen to reach it) and
// checked to be gone before the key is opened.
TEST(SettingsKey, OpensTheKeyCreatingWhatIsMissing) {
  HKEY options = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvanta\\QVM20x64\\Options", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &options, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(options);
  ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsPath), ERROR_SUCCESS);
  ASSERT_FALSE(KeyExists(kSettingsPath));

  HKEY key = OpenSettingsKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RegSetValueExA(key, "QvProbe", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY check = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, KEY_READ | KEY_WRITE, &check), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(check, "QvProbe", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  RegDeleteValueA(check, "QvProbe");
  RegCloseKey(check);
}

}  // namespace
}  // namespace qv
