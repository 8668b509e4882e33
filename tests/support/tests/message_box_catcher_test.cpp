/*
 * Checks that a MessageBoxCatcher, while it lives, answers MessageBoxA calls without a click and
 * records them in call order with text, caption and icon. Each test makes the catcher before
 * raising a box, as the call would otherwise wait for a user. Catchers can nest, the newest one
 * taking the box, and each serves its own thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "message_box_catcher.h"

namespace qvtest {
namespace {

TEST(MessageBoxCatcher, AnswersABoxAndRecordsItsTextAndIcon) {
  MessageBoxCatcher catcher;
  EXPECT_EQ(MessageBoxA(nullptr, "Rules Kxxx.DLL not found", "Tessaro", MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Rules Kxxx.DLL not found");
  EXPECT_EQ(catcher.boxes()[0].caption, "Tessaro");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
}

TEST(MessageBoxCatcher, TellsTheIconsApartAndGivesTheChosenAnswer) {
  MessageBoxCatcher catcher(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "one", "t", MB_YESNO | MB_ICONWARNING), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "two", "t", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "three", "t", MB_YESNO), IDNO);
  ASSERT_EQ(catcher.boxes().size(), 3u);
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONWARNING));
  EXPECT_EQ(catcher.boxes()[1].icon, UINT(MB_ICONQUESTION));
  // A box without an icon flag is recorded as 0; the button flags do not leak into the icon.
  EXPECT_EQ(catcher.boxes()[2].icon, 0u);
  EXPECT_EQ(catcher.boxes()[2].text, "three");
}

TEST(MessageBoxCatcher, TheNewestCatcherTakesTheBoxes) {
  MessageBoxCatcher outer;
  {
    MessageBoxCatcher inner;
    MessageBoxA(nullptr, "inner", "t", MB_OK);
    EXPECT_EQ(inner.boxes().size(), 1u);
  }
  MessageBoxA(nullptr, "outer", "t", MB_OK);
  ASSERT_EQ(outer.boxes().size(), 1u);
  EXPECT_EQ(outer.boxes()[0].text, "outer");
}

TEST(MessageBoxCatcher, CatchesOnlyItsOwnThreadsBoxes) {
  MessageBoxCatcher mine;
  std::vector<CaughtMessageBox> theirs;
  std::thread other([&] {
    MessageBoxCatcher catcher;
    MessageBoxA(nullptr, "from the other thread", "t", MB_OK | MB_ICONINFORMATION);
    // Copied out because the catcher ends with the lambda; the join below must come before theirs
    // is read.
    theirs = catcher.boxes();
  });
  other.join();
  EXPECT_TRUE(mine.boxes().empty());
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs[0].icon, UINT(MB_ICONINFORMATION));
}

}  // namespace
}  // namespace qvtest
