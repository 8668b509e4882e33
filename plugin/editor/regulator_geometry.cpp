/*
 * Pure arithmetic without window calls. MakeRegulatorGeometry derives the centre and the scales
 * that PlaceKnobCentre uses; drags and keys yield candidate values, which ApplyRegulatorChange
 * compares with the stored ones and writes only where they differ.
 */
#include "regulator_geometry.h"

#include <algorithm>

namespace qv {

RegulatorGeometry MakeRegulatorGeometry(int left, int top, int right, int bottom) {
  RegulatorGeometry g;
  g.clientLeft = left;
  g.clientTop = top;
  g.clientRight = right;
  g.clientBottom = bottom;
  // The insets keep a 21-pixel knob inside the client area: a width of 123 gives inner 11 to 111
  // and scale 0.5, so value 0 puts the centre at 11 and value 200 at 111.
  g.innerLeft = left + 11;
  g.innerTop = top + 11;
  g.innerRight = right - 12;
  g.innerBottom = bottom - 12;
  g.centreX = (left + right) / 2;
  g.centreY = (top + bottom) / 2;
  g.scaleX = (g.innerRight - g.innerLeft) / 200.0;
  g.scaleY = (g.innerBottom - g.innerTop) / 200.0;
  return g;
}

int KnobOffset(int value, double scale) {
  const double d = (value - 100) * scale;
  int t = int(d);
  // int() cuts towards zero: at scale 0.5, value 101 gives 0.5 and becomes 1, while 99 gives -0.5
  // and becomes 0.
  if (d - t >= 0.5) ++t;
  return t;
}

KnobCentre PlaceKnobCentre(const RegulatorGeometry& geometry, bool xActive, int xValue, bool yActive, int yValue) {
  KnobCentre c{geometry.centreX, geometry.centreY};
  if (xActive) c.x += KnobOffset(xValue, geometry.scaleX);
  if (yActive) c.y -= KnobOffset(yValue, geometry.scaleY);
  return c;
}

int DraggedValue(int value, int delta, bool active) {
  if (delta == 0 || !active) return value;
  return std::clamp(value + delta, 0, 200);
}

AxisValues KeyedValues(RegulatorKey key, bool xActive, int xValue, bool yActive, int yValue) {
  AxisValues v{xValue, yValue};
  switch (key) {
    case RegulatorKey::Home:
      if (xActive) v.x = 100;
      if (yActive) v.y = 100;
      break;
    case RegulatorKey::Left:
      if (xActive) v.x = std::max(xValue - 1, 0);
      break;
    case RegulatorKey::Right:
      if (xActive) v.x = std::min(xValue + 1, 200);
      break;
    case RegulatorKey::Up:
      if (yActive) v.y = std::min(yValue + 1, 200);
      break;
    case RegulatorKey::Down:
      if (yActive) v.y = std::max(yValue - 1, 0);
      break;
    case RegulatorKey::Other:
      break;
  }
  return v;
}

int ApplyRegulatorChange(int16_t* xValue, int16_t* yValue, int newX, int newY) {
  // With one shared value, writing both would let Y overwrite X: from 100, new values 104 and 97
  // store 104 and return 1.
  if (xValue == yValue) {
    if (newX != *xValue) {
      *xValue = int16_t(newX);
      return 1;
    }
    if (newY != *yValue) {
      *yValue = int16_t(newY);
      return 2;
    }
    return 0;
  }
  int changed = 0;
  if (newX != *xValue) {
    *xValue = int16_t(newX);
    changed |= 1;
  }
  if (newY != *yValue) {
    *yValue = int16_t(newY);
    changed |= 2;
  }
  return changed;
}

}  // namespace qv
