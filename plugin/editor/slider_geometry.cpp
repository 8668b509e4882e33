/*
 * Turns slider values into pixels and drags or keys into values, using integer arithmetic that
 * drops fractions and clamping new values to the range.
 */
#include "slider_geometry.h"

#include <algorithm>

namespace qv {

int ThumbLeft(int clientWidth, int value, int rangeMin, int rangeMax) {
  return ((clientWidth - kThumbWidth) * (value - rangeMin)) / (rangeMax - rangeMin);
}

SliderScale MakeSliderScale(int clientWidth) {
  // Width 224 gives w = 211: long ticks at 11, 211 and 111, short ones at 61 and 161.
  const int w = clientWidth - 13;
  return SliderScale{{{11, true}, {w, true}, {(w + 11) / 2, true}, {(w + 33) / 4, false}, {(3 * w + 11) / 4, false}},
                     (w + 11) / 2};
}

int DraggedSliderValue(int value, int delta, int rangeMin, int rangeMax) {
  return std::clamp(value + delta, rangeMin, rangeMax);
}

int KeyedSliderValue(SliderKey key, int value, int rangeMin, int rangeMax) {
  int v = value;
  switch (key) {
    case SliderKey::Home:
      // Home goes to the middle, not the start: 100 for 0 to 200.
      v = (rangeMin + rangeMax) / 2;
      break;
    case SliderKey::Left:
      v = value - 1;
      break;
    case SliderKey::Right:
      v = value + 1;
      break;
    case SliderKey::Other:
      return value;
  }
  return std::clamp(v, rangeMin, rangeMax);
}

}  // namespace qv
