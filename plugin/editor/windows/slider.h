#pragma once
// A horizontal slider with a sunken groove, a scale of five ticks labelled
// 0, 100 and 200, and a thumb moved with the mouse or the keys. It keeps
// its own position and tells its parent of every change the user makes
// with WM_HSCROLL (SB_THUMBTRACK, lParam the slider).
#include <windows.h>

#include <cstdint>

#include "drag_knob.h"
#include "window.h"

namespace qv {

class CSlider;

class CSliderBtn : public CDragKnob {
 public:
  explicit CSliderBtn(CSlider& slider) : CDragKnob(POINT{12, 6}), slider_(slider) {}

  HBITMAP thumbPictures[3] = {};  // normal, focused, disabled; the slider's

 protected:
  void Paint(HDC dc) override;
  void OnDrag(POINT pointer) override;
  void OnKeyDown(WPARAM key) override;

 private:
  CSlider& slider_;
};

class CSlider : public CKnobHolder {
 public:
  // The thumb's pictures (bitmaps 149 to 151) come from pictureModule.
  explicit CSlider(HINSTANCE pictureModule);

  void SetRange(int32_t min, int32_t max);
  int32_t GetValue() const { return sliderValue; }
  // Places the thumb for v, which is not clamped; sends nothing.
  void SetValue(int32_t v);
  void Enable(bool on);
  // Tells the parent of a change the user made.
  void Notify();

  CSliderBtn thumb;
  HPEN scalePens[3] = {};  // lent: dark shadow, highlight, shadow
  COLORREF textColour = 0, embossLight = 0, embossShadow = 0;
  int32_t rangeMin = 0, rangeMax = 200;
  int32_t sliderValue = 1000;  // outside every range: the first SetValue places the thumb

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnDestroy();
  void PlaceThumb();

  HINSTANCE pictureModule_;
};

}  // namespace qv
