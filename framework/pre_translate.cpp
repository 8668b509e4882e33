/*
 * Offers posted messages to windows that asked for them, through one WH_GETMESSAGE hook per
 * thread. StartPreTranslate records the window and hooks its thread if needed; GetMessageHook then
 * finds the asking window for each message, and StopPreTranslate undoes both. The two lists are
 * shared by all threads and guarded by lock, which is released before a window's handler runs, so
 * a handler may itself start or stop.
 */
#include "pre_translate.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "window.h"

namespace fw {
namespace {

struct ThreadHook {
  DWORD thread;
  HHOOK hook;
};

struct Asking {
  Window* window;
  DWORD thread;
};

std::mutex lock;
std::vector<ThreadHook> hooks;
std::vector<Asking> asking;

// The nearest window of the thread, the message's own or an ancestor, that asked.
Window* AskingWindowFor(HWND target) {
  std::lock_guard<std::mutex> hold(lock);
  // GA_PARENT follows parents, not owners, and gives null above the desktop window, which ends the
  // walk.
  for (HWND w = target; w; w = GetAncestor(w, GA_PARENT)) {
    for (const Asking& a : asking)
      if (a.window->hwnd() == w) return a.window;
  }
  return nullptr;
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  // A message peeked at with PM_NOREMOVE stays queued and comes again, so acting on it then would
  // handle it twice.
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    if (msg->hwnd) {
      if (Window* window = AskingWindowFor(msg->hwnd)) {
        if (window->PreTranslateMessage(msg) || IsDialogMessageA(window->hwnd(), msg)) {
          msg->message = WM_NULL;
          msg->wParam = 0;
          msg->lParam = 0;
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void StartPreTranslate(Window* window) {
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> hold(lock);
  for (const Asking& a : asking)
    if (a.window == window) return;
  const bool hooked = std::any_of(hooks.begin(), hooks.end(), [thread](const ThreadHook& h) { return h.thread == thread; });
  if (!hooked) {
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, thread);
    // Nothing is recorded when hooking fails, so a later call can try again.
    if (!hook) return;
    hooks.push_back({thread, hook});
  }
  asking.push_back({window, thread});
}

void StopPreTranslate(Window* window) {
  std::lock_guard<std::mutex> hold(lock);
  auto found = std::find_if(asking.begin(), asking.end(), [window](const Asking& a) { return a.window == window; });
  if (found == asking.end()) return;
  // Copied before the erase, which invalidates found. It is the thread that started, whichever
  // thread calls now.
  const DWORD thread = found->thread;
  asking.erase(found);
  if (std::any_of(asking.begin(), asking.end(), [thread](const Asking& a) { return a.thread == thread; })) return;
  auto hook = std::find_if(hooks.begin(), hooks.end(), [thread](const ThreadHook& h) { return h.thread == thread; });
  if (hook != hooks.end()) {
    UnhookWindowsHookEx(hook->hook);
    hooks.erase(hook);
  }
}

}  // namespace fw
