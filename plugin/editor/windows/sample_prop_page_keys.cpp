// The page's keys and presses before the dialog sees them.
#include "sample_prop_page.h"

namespace qv {
namespace {

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

}  // namespace

bool CMFCSamplePropPage::PreTranslateMessage(MSG* message) {
  if (PreTranslateEditor(*message)) return true;
  if (message->message == WM_KEYDOWN && IsArrowKey(message->wParam)) {
    // The knobs and the thumb move with the arrows; the dialog would move
    // the focus instead.
    HWND focus = GetFocus();
    if (focus && (focus == regulators[0].knob.hwnd() || focus == regulators[1].knob.hwnd() ||
                  focus == slider.thumb.hwnd())) {
      SendMessageA(focus, message->message, message->wParam, message->lParam);
      return true;
    }
  }
  return false;
}

}  // namespace qv
