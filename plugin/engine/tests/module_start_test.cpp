/*
 * Starts the sample app once with a real loaded module and once with a handle that belongs to
 * none, then checks when the error box appears. Start is judged by the shared ModuleDirectory and
 * the help file path. ShowErrorMessage works from the shared LastErrorCode, so each test of it
 * sets that code first.
 */
#include <gtest/gtest.h>

#include <string>

#include "error_code.h"
#include "error_message.h"
#include "message_box_catcher.h"
#include "module_paths.h"
#include "sample_app.h"
#include "scratch_folder.h"

namespace qv {
namespace {

TEST(ModuleStart, RecordsTheModuleFolderAndTheHelpFileBesideIt) {
  // The three names and two separators make 162 characters, and the scratch root in front takes
  // the path past 170.
  qvtest::ScratchFolder folder(std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\" + std::string(40, 'c'));
  const std::string module = folder.CopyIn(QV_FAKE_RULE_DLL, "Plugin.dll");
  HMODULE loaded = LoadLibraryA(module.c_str());
  ASSERT_NE(loaded, nullptr);
  CMFCSampleApp app;
  EXPECT_TRUE(app.Start(loaded));
  EXPECT_GT(folder.path().size(), 170u);
  EXPECT_EQ(std::string(ModuleDirectory), folder.path());
  EXPECT_EQ(app.helpFilePath(), folder.path() + "QVM20.chm");
  FreeLibrary(loaded);
  // ModuleDirectory outlives the test, so it is emptied by hand.
  SetModuleDirectory("");
}

TEST(ModuleStart, WithoutAModulePathThereIsNoFolderAndNoHelpFile) {
  CMFCSampleApp app;
  EXPECT_TRUE(app.Start(reinterpret_cast<HINSTANCE>(0x10)));
  EXPECT_STREQ(ModuleDirectory, "");
  EXPECT_EQ(app.helpFilePath(), "");
}

TEST(ErrorMessage, ShowsTheTextOfTheCurrentCodeWithTheStopIcon) {
  qvtest::MessageBoxCatcher catcher;
  LastErrorCode = ErrorCantOpenFile;
  ShowErrorMessage();
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Can't open file");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  EXPECT_EQ(LastErrorCode.load(), ErrorCantOpenFile);
}

TEST(ErrorMessage, NoCodeShowsNothing) {
  LastErrorCode = ErrorNone;
  ShowErrorMessage();  // the test main fails any box
  LastErrorCode = ErrorCode(20);
  ShowErrorMessage();
}

}  // namespace
}  // namespace qv
