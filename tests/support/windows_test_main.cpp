// GoogleTest main of every Windows test program: a message box that a test
// did not expect is answered at once and fails that test, instead of
// leaving the program waiting for a click that never comes.
#include <gtest/gtest.h>

#include <memory>

#include "message_box_catcher.h"

namespace {

void FailOnUnexpectedBox(const qvtest::CaughtMessageBox& box) {
  ADD_FAILURE() << "unexpected message box: \"" << box.text << "\"";
}

class UnexpectedBoxGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    guard_ = std::make_unique<qvtest::MessageBoxCatcher>(IDCANCEL);
    guard_->onCaught = FailOnUnexpectedBox;
  }
  void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }
  std::unique_ptr<qvtest::MessageBoxCatcher> guard_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedBoxGuard);
  return RUN_ALL_TESTS();
}
