/*
 * Checks the helpers that write and delete registry keys, against the real registry of the current
 * user. The fixture gives each test its own base key, named after the test, and deletes it before
 * and after. Later tests build a key that refuses deletion by name, to see how DeleteRegKeyTree
 * reports a failure partway; CreateDanglingLink and DeleteLink make and remove it.
 */
#include <gtest/gtest.h>

#include <string>

#include "registration.h"

namespace qv {
namespace {

// Each test works below a key of its own in the current user's registry:
// tests of this program run side by side. Their common parent is made lasting
// before any test key and never deleted, so that no test deletes it under
// another, nor makes it volatile by creating a volatile key first.
class RegistrationHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Null sub key and text create the key without a value.
    ASSERT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, kParent, nullptr, nullptr), ERROR_SUCCESS);
    base = std::string(kParent) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted earlier run may have left under the same name.
    DeleteRegKeyTree(HKEY_CURRENT_USER, base);
  }
  void TearDown() override { DeleteRegKeyTree(HKEY_CURRENT_USER, base); }

  static constexpr char kParent[] = "Software\\QvRegistrationTest";

  // Any failure to open counts as absent, not just a missing key.
  bool Exists(const std::string& path) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  std::string base;
};

TEST_F(RegistrationHelpers, SetRegKeyValueWritesTheDefaultValueWithItsEnd) {
  ASSERT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, base, "Sub", "Text"), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (base + "\\Sub").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  char value[16] = {};
  DWORD size = sizeof value, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_SZ));
  // Four letters and the NUL: the stored size includes the end of the text.
  EXPECT_EQ(size, 5u);
  EXPECT_STREQ(value, "Text");
  RegCloseKey(key);
}

TEST_F(RegistrationHelpers, SetRegKeyValueWithoutTextMakesAnEmptyKey) {
  ASSERT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, base, nullptr, nullptr), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  // Not 0, so that a query that fails and leaves it alone cannot pass for an empty key.
  DWORD values = 99;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(values, 0u);
  RegCloseKey(key);
}

TEST_F(RegistrationHelpers, AKeyThatCannotBeWrittenGivesItsFailure) {
  // A lasting key cannot be made below a volatile one.
  HKEY volatileKey = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &volatileKey, nullptr),
            ERROR_SUCCESS);
  // Closing the handle does not remove the key; it stays volatile for the call below until
  // TearDown deletes it.
  RegCloseKey(volatileKey);
  EXPECT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, base, "Sub", "x"), ERROR_CHILD_MUST_BE_VOLATILE);
  EXPECT_FALSE(Exists(base + "\\Sub"));
}

TEST_F(RegistrationHelpers, DeletingAMissingKeyIsNoFailure) {
  EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, base + "\\Missing"), ERROR_SUCCESS);
}

TEST_F(RegistrationHelpers, DeletesAKeyWithEveryKeyBelowIt) {
  // The paths cover nested keys, two branches and a neighbour. Other lies beside Tree, so it shows
  // that the deletion stays within the key it was given.
  for (const char* path : {"\\Tree\\A\\A1", "\\Tree\\A\\A2\\Deep", "\\Tree\\B", "\\Other"})
    ASSERT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, base + path, nullptr, "v"), ERROR_SUCCESS);
  EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, base + "\\Tree"), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(base + "\\Tree"));
  EXPECT_TRUE(Exists(base + "\\Other"));
}

// A link whose target is missing is listed by its parent but cannot be
// opened or deleted through its name.
void CreateDanglingLink(const std::string& parentPath) {
  HKEY parent = nullptr, link = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, parentPath.c_str(), 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  // The link is volatile, so it would not survive the unloading of the user's registry even if the
  // test stopped before DeleteLink.
  ASSERT_EQ(RegCreateKeyExW(parent, L"Link", 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr),
            ERROR_SUCCESS);
  const wchar_t target[] = L"\\Registry\\Machine\\Software\\QvNoSuchKey";
  // A link's target is stored without its terminating NUL, hence the size less one wchar_t.
  RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target),
                 sizeof target - sizeof(wchar_t));
  RegCloseKey(link);
  RegCloseKey(parent);
}

// Opening the name normally would follow the link to its missing target. REG_OPTION_OPEN_LINK
// opens the link itself, and NtDeleteKey deletes by handle, so the name is not resolved again. The
// function is looked up in ntdll.dll at run time.
void DeleteLink(const std::string& parentPath) {
  using NtDeleteKeyFn = LONG(NTAPI*)(HANDLE);
  const auto ntDeleteKey = reinterpret_cast<NtDeleteKeyFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
  HKEY parent = nullptr, link = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, parentPath.c_str(), 0, KEY_ALL_ACCESS, &parent);
  if (RegOpenKeyExW(parent, L"Link", REG_OPTION_OPEN_LINK, DELETE, &link) == ERROR_SUCCESS) {
    ntDeleteKey(link);
    RegCloseKey(link);
  }
  RegCloseKey(parent);
}

TEST_F(RegistrationHelpers, ASubKeyThatCannotBeDeletedEndsTheDeletionWithItsFailure) {
  ASSERT_EQ(SetRegKeyValue(HKEY_CURRENT_USER, base + "\\Tree\\Before", nullptr, nullptr), ERROR_SUCCESS);
  CreateDanglingLink(base + "\\Tree");
  EXPECT_NE(DeleteRegKeyTree(HKEY_CURRENT_USER, base + "\\Tree"), ERROR_SUCCESS);
  // The parent must survive as long as the link below it does.
  EXPECT_TRUE(Exists(base + "\\Tree"));
  // With the link gone, the same call succeeds, and TearDown can clear the base key as well.
  DeleteLink(base + "\\Tree");
  EXPECT_EQ(DeleteRegKeyTree(HKEY_CURRENT_USER, base + "\\Tree"), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(base + "\\Tree"));
}

}  // namespace
}  // namespace qv
