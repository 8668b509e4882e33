#pragma once
// An owner-drawn dialog button with a gradient face lent by its owner: a
// push button, or a toggle whose check state the button keeps itself.
#include <windows.h>

#include <cstdint>
#include <string>

#include "gradient.h"
#include "window.h"

namespace qv {

class CGradBtn : public fw::Window {
 public:
  CGradBtn() = default;

  void SetValue(int value);
  int GetValue(int* success) const;

  // Draws face index (or face 0, raised, as the button's state asks) with
  // a raised or sunken frame.
  void DrawFace(HDC dc, const RECT& rect, uint32_t index) const;

  uint32_t pushMode = 0;  // 1 push button, 0 toggle
  uint32_t faceIndex = 0;
  uint32_t checkState = 0;
  uint32_t pressed = 0;
  const CGradient* faces[3] = {};
  std::string caption;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  // The system button is about to report a click for this message.
  bool ClickComing(UINT message, WPARAM wParam, LPARAM lParam) const;
};

}  // namespace qv
