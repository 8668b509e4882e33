#include <gtest/gtest.h>

#include "settings_key.h"

namespace qv {
namespace {

TEST(SettingsKey, OpensTheKeyCreatingWhatIsMissing) {
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Orvanta\\QVM20x64");
  HKEY key = OpenSettingsKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RegSetValueExA(key, "QvProbe", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY check = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvanta\\QVM20x64", 0, KEY_READ, &check), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(check, "QvProbe", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  RegDeleteValueA(check, "QvProbe");
  RegCloseKey(check);
}

}  // namespace
}  // namespace qv
