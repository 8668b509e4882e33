/*
 * Builds a small tree under the current user's key, deletes one branch and checks that its sibling
 * survives. Deleting the same branch again must report that it was not found.
 */
#include "registry_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A scratch key of this test's own process, so parallel runs never meet.
std::wstring ScratchKey() { return L"Software\\QvFrameworkTest\\tree-" + std::to_wstring(GetCurrentProcessId()); }

// RegCreateKeyExW also creates missing parents, so "gone\a\deep" makes three levels in one call.
// The value ensures that the keys named here are not empty.
void MakeKey(const std::wstring& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"v";
  // The size is in bytes and includes the terminating null that REG_SZ expects: two wide
  // characters, 4 bytes.
  RegSetValueExW(key, L"x", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(key);
}

bool Exists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

TEST(RegistryTree, DeletesAKeyWithEverythingBelowItAndNothingBeside) {
  const std::wstring root = ScratchKey();
  for (const wchar_t* below : {L"\\gone\\a\\deep", L"\\gone\\b", L"\\gone\\c", L"\\kept"}) MakeKey(root + below);
  EXPECT_EQ(fw::DeleteKeyTree(HKEY_CURRENT_USER, (root + L"\\gone").c_str()), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(root + L"\\gone"));
  EXPECT_TRUE(Exists(root + L"\\kept"));
  EXPECT_EQ(fw::DeleteKeyTree(HKEY_CURRENT_USER, (root + L"\\gone").c_str()), ERROR_FILE_NOT_FOUND);
  // Also the cleanup: it removes "kept" and the scratch key, while the parent shared with other
  // runs stays.
  EXPECT_EQ(fw::DeleteKeyTree(HKEY_CURRENT_USER, root.c_str()), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(root));
}

}  // namespace
