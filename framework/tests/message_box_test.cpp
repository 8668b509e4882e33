/*
 * Shows stop messages while a catcher is in place, then checks what it recorded. The catcher must
 * exist before the message is shown, because a message box blocks its caller until it closes. The
 * owner test adds a CBT hook of its own to see which window the box belongs to.
 */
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

// A global, because a hook procedure is given no user data.
HWND boxOwner = nullptr;

// "#32770" is the system class of dialogs and message boxes. The owner is read at activation, as
// the box is gone when ShowStopMessage returns; once an owner is found, later activations are
// ignored.
LRESULT CALLBACK RecordBoxOwner(int code, WPARAM wParam, LPARAM lParam) {
  char cls[16] = {};
  if (code == HCBT_ACTIVATE && GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls) &&
      lstrcmpA(cls, "#32770") == 0 && !boxOwner)
    boxOwner = GetWindow(reinterpret_cast<HWND>(wParam), GW_OWNER);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(MessageBox, StopMessageIsOwnedByTheWindowItIsGiven) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  qvtest::MessageBoxCatcher catcher;
  // The newest hook runs first and passes each call on, so hooks set earlier still see the box.
  HHOOK probe = SetWindowsHookExA(WH_CBT, RecordBoxOwner, nullptr, GetCurrentThreadId());
  ShowStopMessage(owner, "Integer 2..64");
  UnhookWindowsHookEx(probe);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Integer 2..64");
  EXPECT_EQ(boxOwner, owner);
  DestroyWindow(owner);
}

}  // namespace
}  // namespace fw
