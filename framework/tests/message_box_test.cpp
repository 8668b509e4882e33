#include <gtest/gtest.h>

#include "application.h"
#include "message_box.h"
#include "message_box_catcher.h"

namespace fw {
namespace {

TEST(MessageBox, StopMessageHasTheStopIconAndTheAppNameAsCaption) {
  Application app;
  app.Start(GetModuleHandleA(nullptr));
  qvtest::MessageBoxCatcher catcher;
  ShowStopMessage("Rules Kxxx.DLL not found");
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Rules Kxxx.DLL not found");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  EXPECT_EQ(catcher.boxes()[0].caption, "framework_test");
}

}  // namespace
}  // namespace fw
