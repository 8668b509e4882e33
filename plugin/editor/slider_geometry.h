#pragma once
// The arithmetic of the slider: where its thumb (24 x 12 pixels) sits for
// a value, its scale, and how a drag or a key moves it. One pixel of
// pointer movement is one unit.
namespace qv {

constexpr int kThumbWidth = 24;
constexpr int kThumbHeight = 12;

// Left edge of the thumb; the range must have max above min.
int ThumbLeft(int clientWidth, int value, int rangeMin, int rangeMax);

struct SliderTick {
  int x;
  bool isLong;
};
// In drawing order: the long ticks at 0, the end and the middle, then the
// two short ones between.
struct SliderScale {
  SliderTick ticks[5];
  int middleLabelCentre;  // of "100"
};
SliderScale MakeSliderScale(int clientWidth);

int DraggedSliderValue(int value, int delta, int rangeMin, int rangeMax);

// Home, Left and Right give a value in the range; any other key keeps it.
enum class SliderKey { Home, Left, Right, Other };
int KeyedSliderValue(SliderKey key, int value, int rangeMin, int rangeMax);

}  // namespace qv
