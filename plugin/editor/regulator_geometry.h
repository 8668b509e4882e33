#pragma once
// The arithmetic of the two-dimensional regulator: its geometry, where the
// knob sits for two values, and how a drag or a key changes them. Values
// run 0..200 with 100 at the centre; one pixel of pointer movement is one
// value unit, whatever the scale.
#include <cstdint>

namespace qv {

struct RegulatorGeometry {
  int clientLeft = 0, clientTop = 0, clientRight = 0, clientBottom = 0;
  int innerLeft = 0, innerTop = 0, innerRight = 0, innerBottom = 0;
  int centreX = 0, centreY = 0;
  double scaleX = 0, scaleY = 0;  // pixels per value unit
};

RegulatorGeometry MakeRegulatorGeometry(int left, int top, int right, int bottom);

// The knob's offset from the centre for a value: (value - 100) x scale,
// rounded half up above the centre and truncated below it.
int KnobOffset(int value, double scale);

struct KnobCentre {
  int x, y;
};
// An inactive axis keeps the knob at the centre; larger Y values lie higher.
KnobCentre PlaceKnobCentre(const RegulatorGeometry& geometry, bool xActive, int xValue, bool yActive, int yValue);

// A drag's new value: moved by delta when the axis is active, kept in 0..200.
int DraggedValue(int value, int delta, bool active);

enum class RegulatorKey { Home, Left, Right, Up, Down, Other };
struct AxisValues {
  int x, y;
};
AxisValues KeyedValues(RegulatorKey key, bool xActive, int xValue, bool yActive, int yValue);

// Stores the new values through the two bindings (they may be one value)
// and tells what changed: 1 X, 2 Y, 3 both, 0 nothing. With one value for
// both axes, a change of X wins.
int ApplyRegulatorChange(int16_t* xValue, int16_t* yValue, int newX, int newY);

}  // namespace qv
