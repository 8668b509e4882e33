/*
 * Checks Application against the running test program's own module. RecordingApp counts the calls
 * of InitInstance and lets a test choose its answer. The current pointer is shared by the whole
 * process, so each test builds a local application whose destructor clears it for the next.
 */
#include <gtest/gtest.h>

#include "application.h"

namespace fw {
namespace {

class RecordingApp : public Application {
 public:
  bool answer = true;
  int starts = 0;
  bool InitInstance() override {
    ++starts;
    return Application::InitInstance() && answer;
  }
};

std::string OwnPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

TEST(Application, StartRecordsTheModuleAndRunsInitInstanceOnce) {
  RecordingApp app;
  EXPECT_EQ(Application::Current(), &app);
  EXPECT_TRUE(app.Start(GetModuleHandleA(nullptr)));
  EXPECT_EQ(app.starts, 1);
  EXPECT_EQ(app.moduleInstance(), GetModuleHandleA(nullptr));
  EXPECT_EQ(app.modulePath(), OwnPath());
  // Holds only while the test program's file is named framework_test plus an extension.
  EXPECT_EQ(app.appName(), "framework_test");
}

TEST(Application, StartGivesTheResultOfInitInstance) {
  RecordingApp app;
  app.answer = false;
  EXPECT_FALSE(app.Start(GetModuleHandleA(nullptr)));
}

TEST(Application, AnUnknownModuleHasNoPath) {
  RecordingApp app;
  // No module is loaded at 0x10, so GetModuleFileNameA returns 0 and the name comes from an empty
  // path.
  app.Start(reinterpret_cast<HINSTANCE>(0x10));
  EXPECT_EQ(app.modulePath(), "");
  EXPECT_EQ(app.appName(), "");
}

TEST(Application, KeepsTheHelpFilePathItIsGiven) {
  RecordingApp app;
  EXPECT_EQ(app.helpFilePath(), "");
  app.setHelpFilePath("C:\\x\\QVM20.chm");
  EXPECT_EQ(app.helpFilePath(), "C:\\x\\QVM20.chm");
}

TEST(Application, ForgetsItselfWhenDestroyed) {
  { RecordingApp app; }
  EXPECT_EQ(Application::Current(), nullptr);
}

}  // namespace
}  // namespace fw
