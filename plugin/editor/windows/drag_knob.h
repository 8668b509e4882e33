#pragma once
// The part of a control that the user grabs and drags: the regulator's knob
// and the slider's thumb. A press takes the focus, puts the pointer on the
// knob's centre pixel and captures the mouse; the drag lasts until the
// button is released, a move comes without it or the window goes. Moves
// and keys go to the control's own rules.
#include <windows.h>

#include <cstdint>

#include "window.h"

namespace qv {

class CDragKnob : public fw::Window {
 public:
  void Press();
  // The anchor and the pointer go to the centre pixel.
  void PutAnchorAtCentre();

  POINT anchor{};  // in screen coordinates
  uint32_t dragging = 0;

 protected:
  explicit CDragKnob(POINT centrePixel) : centrePixel_(centrePixel) {}

  virtual void Paint(HDC dc) = 0;
  // A move with the left button held, the pointer in screen coordinates.
  virtual void OnDrag(POINT pointer) = 0;
  virtual void OnKeyDown(WPARAM key) = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void EndDrag();

  POINT centrePixel_;
};

// The control around a knob: its focus and any press on it go to the knob.
class CKnobHolder : public fw::Window {
 protected:
  explicit CKnobHolder(CDragKnob& knob) : knob_(knob) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CDragKnob& knob_;
};

}  // namespace qv
