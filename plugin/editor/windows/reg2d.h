#pragma once
// A two-dimensional regulator: a crosshair in which a knob is moved with
// the mouse or the keys. Each axis is bound by the owner to a 16-bit value
// of its own (0..200, 100 at the centre); a move writes the values and is
// reported to the parent with UM_REGULATOR_CHANGED, whose handler places
// the knob again.
#include <windows.h>

#include <cstdint>

#include "drag_knob.h"
#include "regulator_geometry.h"
#include "window.h"

namespace qv {

constexpr UINT UM_REGULATOR_CHANGED = WM_USER + 1001;

class CReg2D;

class CReg2DBtn : public CDragKnob {
 public:
  explicit CReg2DBtn(CReg2D& regulator) : CDragKnob(POINT{10, 10}), regulator_(regulator) {}

  HBITMAP knobPictures[8] = {};  // lent by the owner, one per state

 protected:
  void Paint(HDC dc) override;
  void OnDrag(POINT pointer) override;
  void OnKeyDown(WPARAM key) override;

 private:
  void Change(int newX, int newY);

  CReg2D& regulator_;
};

class CReg2D : public CKnobHolder {
 public:
  CReg2D();

  void PlaceKnob();
  // The axis inactive on the regulator's own value.
  void Unbind(bool yAxis);

  HPEN pens[4] = {};  // lent: dark shadow, highlight, shadow, face
  CReg2DBtn knob;
  // Unbound axes are inactive on a value of the regulator's own.
  uint32_t xActive = 0, yActive = 0;
  int16_t* xValue;
  int16_t* yValue;
  int32_t regulatorIndex = 0;
  RegulatorGeometry geometry;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnPaint();

  int16_t unboundValue_ = 100;
};

}  // namespace qv
