#include <gtest/gtest.h>
#include <windows.h>

#include "wine_paths.h"

namespace qvtest {
namespace {

// The rule runner counts on this: a slot naming a 32-bit module fails to
// load in the 64-bit filter instead of running it.
TEST(ForeignArchitecture, A64BitProcessCannotLoadA32BitModule) {
  SetLastError(0);
  HMODULE module = LoadLibraryA(WindowsPath(QV_FOREIGN_RULE_DLL).c_str());
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));  // 193
  if (module) FreeLibrary(module);
}

TEST(ForeignArchitecture, AMissingModuleIsNotFound) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA(WindowsPath(std::string(QV_FOREIGN_RULE_DLL) + ".missing.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));  // 126
}

}  // namespace
}  // namespace qvtest
