/*
 * A CBT hook on the installing thread sees a dialog as it is activated, records it and posts the
 * click that answers it. The record is filled at activation and read again when the box is
 * destroyed, matched by the index that answered_ and boxes_ share. Catchers form a per-thread
 * stack through previous_, so they must be destroyed newest first, on the thread that made them.
 */
#include "message_box_catcher.h"

#include <algorithm>

#include "driven_dialogs.h"

namespace qvtest {
namespace {

thread_local MessageBoxCatcher* current = nullptr;

UINT IconOf(HICON icon) {
  if (!icon) return 0;
  struct Known {
    LPCSTR id;
    UINT flag;
  };
  for (Known k : {Known{IDI_HAND, MB_ICONERROR}, Known{IDI_EXCLAMATION, MB_ICONWARNING},
                  Known{IDI_ASTERISK, MB_ICONINFORMATION}, Known{IDI_QUESTION, MB_ICONQUESTION}}) {
    // System icons are shared, so loading one again gives the same handle and comparing handles is
    // enough.
    if (LoadIconA(nullptr, k.id) == icon) return k.flag;
  }
  return 0;
}

struct BoxContent {
  std::string text;
  UINT icon = 0;
};

BOOL CALLBACK ReadChild(HWND child, LPARAM param) {
  auto* content = reinterpret_cast<BoxContent*>(param);
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") != 0) return TRUE;
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON) {
    content->icon = IconOf(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
    return TRUE;
  }
  char text[2048] = {};
  GetWindowTextA(child, text, sizeof text);
  if (text[0] && content->text.empty()) content->text = text;
  return TRUE;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher(int answer) : answer_(answer) {
  previous_ = current;
  current = this;
  hook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher() {
  if (hook_) UnhookWindowsHookEx(hook_);
  current = previous_;
}

LRESULT CALLBACK MessageBoxCatcher::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && current) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    // One desktop is shared by every Wine process: take only our own boxes,
    // and leave the dialogs that a test drives to their driver.
    if (lstrcmpA(cls, "#32770") == 0 && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
        !IsDrivenDialog(window))
      current->Catch(window);
  } else if (code == HCBT_DESTROYWND && current) {
    auto& answered = current->answered_;
    const auto found = std::find(answered.begin(), answered.end(), reinterpret_cast<HWND>(wParam));
    const size_t index = size_t(found - answered.begin());
    if (found != answered.end() && index < current->boxes_.size()) {
      // A task-modal box is activated before its caption and icon are set:
      // read them again while it still stands.
      current->Reread(*found, current->boxes_[index]);
    }
    // Nulled rather than erased: erasing would shift the indexes shared with boxes_, and a stale
    // handle could match a later window that reuses it.
    if (found != answered.end()) *found = nullptr;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Only what is found overwrites the record, so an empty second reading keeps the first.
void MessageBoxCatcher::Reread(HWND box, CaughtMessageBox& caught) {
  BoxContent content;
  EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&content));
  if (!content.text.empty()) caught.text = content.text;
  if (content.icon) caught.icon = content.icon;
  char caption[512] = {};
  GetWindowTextA(box, caption, sizeof caption);
  if (caption[0]) caught.caption = caption;
}

void MessageBoxCatcher::Catch(HWND box) {
  // Nested catchers each install this hook and all act on the newest one, so a single activation
  // can arrive more than once.
  if (std::find(answered_.begin(), answered_.end(), box) != answered_.end()) return;
  answered_.push_back(box);
  CaughtMessageBox caught;
  caught.owner = GetWindow(box, GW_OWNER);
  Reread(box, caught);
  boxes_.push_back(caught);
  // The callback gets the first reading, which the one at destruction may still complete.
  if (onCaught) onCaught(caught);
  // Posted, not sent: the box is still being activated, and takes the click from its own message
  // loop later.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
}

}  // namespace qvtest
