#pragma once
// A static text field on a coloured background with a black frame. What
// it shows is set with SetWindowText; the window's own text stays as it was.
#include <windows.h>

#include <string>

#include "window.h"

namespace qv {

class CStaticBk : public fw::Window {
 public:
  CStaticBk() = default;

  COLORREF backgroundColour = RGB(0xAF, 0xFF, 0xAF);
  std::string text;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  LRESULT OnSetText(const char* newText);
};

}  // namespace qv
