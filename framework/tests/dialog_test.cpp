/*
 * Runs modal dialogs inside a test. DoModal blocks until the dialog closes, so the driver is built
 * first and its callback works the dialog from within; the checks follow once DoModal has
 * returned. TestModal records what the framework routes to it, and a catcher deals with the
 * message box it may raise.
 */
#include <gtest/gtest.h>

#include <string>

#include "control_helpers.h"
#include "dialog.h"
#include "dialog_driver.h"
#include "framework_dialogs.h"
#include "message_box.h"
#include "message_box_catcher.h"
#include "test_host_window.h"

namespace fw {
namespace {

constexpr UINT kPrivateMessage = WM_USER + 5;

class TestModal : public Dialog {
 public:
  TestModal() : Dialog(GetModuleHandleA(nullptr), IDD_TEST_MODAL) {
    OnCommand(IDC_TEST_EDIT, EN_CHANGE, &TestModal::OnEditChanged);
    OnMessage(kPrivateMessage, &TestModal::OnPrivate);
  }
  bool refuseOnce = false;
  int initDialogs = 0;
  int editChanges = 0;
  std::string textAtOk;

 protected:
  BOOL OnInitDialog() override {
    ++initDialogs;
    return TRUE;
  }
  void OnOK() override {
    // Read now, because the edit no longer exists once DoModal has returned.
    textAtOk = WindowText(Item(IDC_TEST_EDIT));
    // Clears itself, so only the first OK is refused. Returning without the base call keeps the
    // dialog open.
    if (refuseOnce) {
      refuseOnce = false;
      ShowStopMessage(hwnd(), "Integer 0..127");
      return;
    }
    Dialog::OnOK();
  }

 private:
  void OnEditChanged() { ++editChanges; }
  LRESULT OnPrivate(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam + lParam); }
};

TEST(Dialog, AModalDialogIsOwnedDrivenAndClosedWithOk) {
  TestHostWindow owner;
  TestModal dialog;
  HWND ownerSeen = nullptr;
  LRESULT privateAnswer = 0;
  qvtest::DialogDriver driver([&](HWND d) {
    ownerSeen = GetWindow(d, GW_OWNER);
    // OnPrivate adds the two parameters, so 40 + 2 must come back to the sender as 42.
    privateAnswer = SendMessageA(d, kPrivateMessage, 40, 2);
    SendMessageA(GetDlgItem(d, IDC_TEST_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("17"));
    qvtest::ClickButton(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(owner.hwnd()), IDOK);
  EXPECT_EQ(ownerSeen, owner.hwnd());
  EXPECT_EQ(privateAnswer, 42);
  EXPECT_EQ(dialog.initDialogs, 1);
  EXPECT_EQ(dialog.editChanges, 1);
  EXPECT_EQ(dialog.textAtOk, "17");
  EXPECT_EQ(dialog.hwnd(), nullptr);
  EXPECT_FALSE(driver.timedOut());
}

TEST(Dialog, AMessageBoxOverADrivenDialogIsCaughtAndTheDialogIsLeftToItsDriver) {
  TestHostWindow owner;
  TestModal dialog;
  dialog.refuseOnce = true;
  qvtest::MessageBoxCatcher catcher;
  qvtest::DialogDriver driver([&](HWND d) {
    qvtest::ClickButton(d, IDOK);  // refused with a box
    // The refused OK left the dialog open, so this click is what ends it, and DoModal gives
    // IDCANCEL.
    qvtest::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(owner.hwnd()), IDCANCEL);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Integer 0..127");
  EXPECT_FALSE(driver.timedOut());
}

TEST(Dialog, TheWatchdogCancelsADialogThatIsLeftOpen) {
  TestModal dialog;
  // The callback does nothing, so only the driver's time limit can close the dialog.
  qvtest::DialogDriver driver([](HWND) {}, 300);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_TRUE(driver.timedOut());
}

}  // namespace
}  // namespace fw
