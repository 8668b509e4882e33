/*
 * Turns a position mode into a yes or no for one note: the mode picks a reference point, and the
 * note's signed distance from it in ticks is held against the window. The two marker searches keep
 * their place between calls, so one PositionTest serves one forward walk over one list, with
 * indices that do not go back.
 */
#include "note_position.h"

namespace qv {

namespace {

constexpr int16_t kNoMode = -1;

}  // namespace

int16_t PositionModeOfK21(int16_t mode) {
  switch (mode) {
    case 0:
    case 1:
      return mode;
    case 2:
      return int16_t(NotePosition::FromMarkerOff);
    case 3:
      return int16_t(NotePosition::ToNextMarker);
    default:
      return kNoMode;
  }
}

PositionTest::PositionTest(const EventRecord* list, int16_t mode, int32_t low, int32_t high, int16_t ticksPerBar)
    : list_(list), mode_(mode), low_(low), high_(high), ticksPerBar_(ticksPerBar) {}

bool PositionTest::Passes(size_t index, const EventRecord* previous) {
  const int64_t t = list_[index].time();
  int64_t position = 0;
  switch (static_cast<NotePosition>(mode_)) {
    case NotePosition::Anywhere:
      return true;
    case NotePosition::InBar:
      if (ticksPerBar_ == 0) return false;
      position = t % ticksPerBar_;
      break;
    case NotePosition::FromPreviousOnset:
      if (!previous) return true;
      position = t - int64_t(previous->time());
      break;
    case NotePosition::FromPreviousEnd:
      if (!previous) return true;
      position = t - (int64_t(previous->time()) + previous->duration());
      break;
    case NotePosition::FromMarkerOff:
      position = t - MarkerOffBefore(index);
      break;
    case NotePosition::ToNextMarker:
      position = t - MarkerAfter(index);
      break;
    default:
      return false;
  }
  // A note one tick ahead of its reference passes even with a window of 0 to 120.
  return position == -1 || (position >= low_ && position <= high_);
}

int64_t PositionTest::MarkerOffBefore(size_t index) {
  // Stops short of index and resumes there at the next call; a later marker off replaces an
  // earlier one.
  for (; markerOffScanned_ < index; ++markerOffScanned_) {
    const EventRecord& r = list_[markerOffScanned_];
    if (r.isMeta(MetaMarker) && r.data2 == 0) markerOffTime_ = r.time();
  }
  return markerOffTime_ >= 0 ? markerOffTime_ : int64_t(list_[0].time());
}

int64_t PositionTest::MarkerAfter(size_t index) {
  // The marker found last time still holds until index reaches it; the end record stops the
  // search.
  if (nextMarker_ <= index) {
    nextMarker_ = index + 1;
    while (!list_[nextMarker_].isEnd() && !list_[nextMarker_].isMeta(MetaMarker)) ++nextMarker_;
  }
  return list_[nextMarker_].time();
}

}  // namespace qv
