/*
 * Pins down how long a Window object, its handle and the shared default class live. Small
 * subclasses count the messages and callbacks that reach them, and the messages are sent, so the
 * counts are final when the call returns. The first test requires that the default class is not
 * registered yet, so no window of that class may be alive when it starts.
 */
#include <gtest/gtest.h>

#include "default_window_class.h"
#include "window.h"

namespace fw {
namespace {

const RECT kRect{10, 10, 110, 60};

bool DefaultClassRegistered(WNDCLASSA* out = nullptr) {
  WNDCLASSA cls;
  const bool found = GetClassInfoA(Window::ThisModule(), kDefaultWindowClass, &cls) != FALSE;
  if (found && out) *out = cls;
  return found;
}

class CountingWindow : public Window {
 public:
  int userMessages = 0;
  int afterDestroy = 0;
  int postNcDestroys = 0;
  bool destroyOnUser = false;

 protected:
  // The default answer to WM_USER is 0, so the sender receives 7, which shows that the handler's
  // own result gets through.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) {
      ++userMessages;
      if (destroyOnUser) {
        // WM_NCDESTROY is handled inside this call, so hwnd() is null when it returns and Default
        // then gives 0.
        DestroyWindow(hwnd());
        ++afterDestroy;  // the object is still there after its window went
      }
      return Default(message, wParam, lParam) + 7;
    }
    return Window::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override { ++postNcDestroys; }
};

TEST(Window, ADefaultClassWindowLivesWithItsObjectAndTheClassGoesWithTheLastOne) {
  ASSERT_FALSE(DefaultClassRegistered());
  {
    CountingWindow first, second;
    ASSERT_TRUE(first.Create(0, WS_POPUP, kRect, nullptr, 0));
    ASSERT_TRUE(second.Create(0, WS_POPUP, kRect, nullptr, 0));
    EXPECT_EQ(Window::FromHandle(first.hwnd()), &first);
    WNDCLASSA cls;
    ASSERT_TRUE(DefaultClassRegistered(&cls));
    EXPECT_EQ(cls.style, UINT(CS_HREDRAW | CS_VREDRAW));  // no double clicks
    EXPECT_EQ(cls.hbrBackground, nullptr);
    EXPECT_EQ(cls.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessageA(first.hwnd(), WM_USER, 0, 0), 7);
    EXPECT_EQ(first.userMessages, 1);
    first.Destroy();
    EXPECT_EQ(first.hwnd(), nullptr);
    // The second window still needs the class after the first has gone.
    EXPECT_TRUE(DefaultClassRegistered());
    second.Destroy();
    EXPECT_FALSE(DefaultClassRegistered());
  }
  // The class must be registrable again after it was dropped.
  CountingWindow again;
  EXPECT_TRUE(again.Create(0, WS_POPUP, kRect, nullptr, 0));
}

TEST(Window, AHandlerMayDestroyItsOwnWindow) {
  CountingWindow window;
  ASSERT_TRUE(window.Create(0, WS_POPUP, kRect, nullptr, 0));
  // Kept aside, because the object forgets its handle when the window is destroyed.
  HWND handle = window.hwnd();
  window.destroyOnUser = true;
  EXPECT_EQ(SendMessageA(handle, WM_USER, 0, 0), 7);  // the default of a gone window is 0
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.hwnd(), nullptr);
  EXPECT_EQ(window.afterDestroy, 1);
  // WM_NCDESTROY runs at dispatch depth 2, inside WM_USER at depth 1. The callback waits until the
  // depth is back to 0, and so runs once, after the handler.
  EXPECT_EQ(window.postNcDestroys, 1);
  EXPECT_EQ(Window::FromHandle(handle), nullptr);
}

class SelfDeletingWindow : public Window {
 public:
  static int deleted;
  ~SelfDeletingWindow() override { ++deleted; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) {
      DestroyWindow(hwnd());
      return deleted;  // not deleted while its handler runs
    }
    return Window::WindowProc(message, wParam, lParam);
  }
  // Requires an object made with new, as nothing else deletes it.
  void PostNcDestroy() override { delete this; }
};
int SelfDeletingWindow::deleted = 0;

TEST(Window, AnObjectDeletingItselfWithItsWindowGoesOnlyAfterItsHandlers) {
  auto* window = new SelfDeletingWindow;
  ASSERT_TRUE(window->Create(0, WS_POPUP, kRect, nullptr, 0));
  // The object has deleted itself when this returns, so the pointer is dangling and only the
  // static counter may be read. The 0 is the count as it stood inside the handler.
  EXPECT_EQ(SendMessageA(window->hwnd(), WM_USER, 0, 0), 0);
  EXPECT_EQ(SelfDeletingWindow::deleted, 1);
}

class TextCountingEdit : public Window {
 public:
  int texts = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETTEXT) ++texts;
    return Window::WindowProc(message, wParam, lParam);
  }
};

TEST(Window, ASubclassedControlKeepsItsOwnBehaviour) {
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  {
    TextCountingEdit subclassed;
    ASSERT_TRUE(subclassed.Subclass(edit));
    // Refused because the handle already has an object. The temporary therefore holds no window,
    // and its destructor leaves the edit alone.
    EXPECT_FALSE(TextCountingEdit().Subclass(edit));  // one object per window
    // The text passes through the counting object and on to the edit's original procedure, which
    // stores it.
    SetWindowTextA(edit, "42");
    EXPECT_EQ(subclassed.texts, 1);
    char text[8] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "42");
  }
  // The object destroys the window it holds, as the framework's windows do.
  EXPECT_FALSE(IsWindow(edit));
}

}  // namespace
}  // namespace fw
