/*
 * Checks how the module's folder is derived, stored and joined with file names. SetModuleDirectory
 * fills the global ModuleDirectory, which BuildRulePath and BuildModuleFilePath then read, so a
 * test sets the folder before it builds a path. Stored folders and built paths may have at most
 * 259 characters, plus the NUL.
 */
#include <gtest/gtest.h>

#include <string>

#include "module_paths.h"

namespace qv {
namespace {

class ModulePaths : public ::testing::Test {
 protected:
  // The folder is global; NoFolderMeansNoFilePath needs it empty.
  void TearDown() override { SetModuleDirectory(""); }
};

TEST_F(ModulePaths, TheFolderEndsInItsSeparator) {
  EXPECT_EQ(ModuleFolderOf("C:\\Program Files\\Host\\QVM20x64.dll"), "C:\\Program Files\\Host\\");
  EXPECT_EQ(ModuleFolderOf("Z:\\QVM20x64.dll"), "Z:\\");
  EXPECT_EQ(ModuleFolderOf("C:QVM20x64.dll"), "");  // relative to a drive's current folder: no folder
  EXPECT_EQ(ModuleFolderOf("QVM20x64.dll"), "");
  EXPECT_EQ(ModuleFolderOf(""), "");
}

TEST_F(ModulePaths, TheHelpFileLiesInTheModuleFolder) {
  EXPECT_EQ(HelpFilePathIn("C:\\Host\\"), "C:\\Host\\QVM20.chm");
  EXPECT_EQ(HelpFilePathIn(""), "");
}

TEST_F(ModulePaths, ALongFolderIsKeptWhole) {
  const std::string folder = "C:\\" + std::string(200, 'd') + "\\";
  SetModuleDirectory(folder);
  EXPECT_EQ(std::string(ModuleDirectory), folder);
}

TEST_F(ModulePaths, AFolderThatDoesNotFitLeavesNoFolder) {
  SetModuleDirectory("C:\\" + std::string(255, 'd') + "\\");  // 259 characters: fits
  EXPECT_EQ(std::string(ModuleDirectory).size(), 259u);
  SetModuleDirectory("C:\\" + std::string(256, 'd') + "\\");  // 260: no room for the end
  EXPECT_EQ(std::string(ModuleDirectory), "");
}

// From 32768 on, 65536 is subtracted: 0xFFFE is 65534 and gives K-2.DLL.
TEST_F(ModulePaths, RulePathsCountRuleNumbersAsSigned16Bits) {
  SetModuleDirectory("C:\\Host\\");
  struct Case {
    uint16_t rule;
    const char* path;
  };
  for (const Case& c : {Case{0, "C:\\Host\\K0.DLL"}, Case{63, "C:\\Host\\K63.DLL"}, Case{50, "C:\\Host\\K50.DLL"},
                        Case{32767, "C:\\Host\\K32767.DLL"}, Case{32768, "C:\\Host\\K-32768.DLL"},
                        Case{0xFFFE, "C:\\Host\\K-2.DLL"}}) {
    char path[kModulePathSize];
    ASSERT_TRUE(BuildRulePath(c.rule, path)) << c.rule;
    EXPECT_STREQ(path, c.path);
  }
}

TEST_F(ModulePaths, NoFolderMeansNoFilePath) {
  char path[kModulePathSize];
  EXPECT_FALSE(BuildRulePath(0, path));
  EXPECT_FALSE(BuildModuleFilePath("qvm20.sta", path));
}

// The folder's 253 characters leave room for six more. K0.DLL has six and fits; K10.DLL has seven
// and qvm20.sta nine, so both are refused.
TEST_F(ModulePaths, APathThatDoesNotFitIsNotBuilt) {
  SetModuleDirectory("C:\\" + std::string(249, 'd') + "\\");  // 253 characters
  char path[kModulePathSize];
  EXPECT_TRUE(BuildRulePath(0, path));  // 259 characters and the end: just fits
  EXPECT_STREQ(path + 253, "K0.DLL");
  EXPECT_FALSE(BuildRulePath(10, path));  // 260 characters
  EXPECT_FALSE(BuildModuleFilePath("qvm20.sta", path));
}

}  // namespace
}  // namespace qv
