#pragma once
// A dialog's drawing area: a bordered child window of a class the dialog
// holds, put over a hidden frame control of the template, that paints
// itself and follows the mouse. Nothing its handlers throw leaves its
// window procedure.
#include <windows.h>

#include "window.h"

namespace fw {

class DrawingChild : public Window {
 public:
  // Creates the child over the frame control frameId of dialog and hides
  // the frame; frame receives the control's rectangle in the dialog's
  // client coordinates even when the child cannot be made.
  bool CreateOverFrame(HWND dialog, int frameId, const char* className, RECT& frame);
  // Shows the child at that place and size and paints it again.
  void Place(int left, int top, int width, int height);

 protected:
  virtual void Paint(HDC dc) = 0;
  // Client coordinates, signed.
  virtual void MouseMove(int x, int y) = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace fw
