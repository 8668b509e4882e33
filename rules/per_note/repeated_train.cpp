/*
 * Builds the train in a buffer of its own: evenly spaced copies of the note first, then alternate
 * keys, onset shifts, lengths and velocities. The shifts and the sort come before the lengths and
 * velocities, which are read from the curves at the shifted positions.
 */
#include "repeated_train.h"

#include <algorithm>

#include "event_order.h"
#include "note_queries.h"
#include "per_note_curves.h"
#include "priority_rule.h"

namespace qv {

namespace {

constexpr int64_t kLastTime = 0xFFFFFF;

uint32_t TrainTime(int64_t time) { return uint32_t(std::clamp<int64_t>(time, 0, kLastTime)); }

}  // namespace

int32_t TrainLength(int64_t length, int32_t head, int32_t period) {
  // 480 ticks with a head of 120 and a period of 100 give 3 + 1 notes; the last 60 ticks are
  // dropped.
  return int32_t((length - head) / period) + (head != 0 ? 1 : 0);
}

uint8_t SecondKey(uint8_t key, int16_t interval) {
  int32_t k = int32_t(key) + interval;
  // Rounds up to whole octaves: -5 becomes 7, and below, 130 becomes 118.
  if (k < 0) k += 12 * ((-k + 11) / 12);
  if (k > 127) k -= 12 * ((k - 127 + 11) / 12);
  return uint8_t(k);
}

void LayTrain(EventRecord* train, int32_t count, const EventRecord& note, const TrainShape& shape,
              EventRecord* sortScratch) {
  const int64_t t = note.time();
  EventRecord first = note;
  if (shape.stamp) StampPriority(first, shape.level);
  first.setDuration(uint16_t(shape.period));
  const int64_t firstRepeat = t + (shape.head != 0 ? shape.head : shape.period);
  train[0] = first;
  for (int32_t k = 1; k < count; ++k) {
    train[k] = first;
    train[k].setTime(TrainTime(firstRepeat + int64_t(k - 1) * shape.period));
  }
  // Placed from the unshifted grid, so the span stays the same whatever the timing curve does.
  train[count] = MakeMeta(TrainTime(firstRepeat + int64_t(count - 1) * shape.period), MetaEnd, 0);
  if (shape.head != 0) train[0].setDuration(uint16_t(shape.head));

  const int64_t trainStart = t + shape.head;
  const int64_t span = int64_t(train[count].time()) - trainStart;
  auto position = [&](const EventRecord& r) { return int64_t(r.time()) - trainStart; };
  // Set before sorting, so the keys alternate in the order of the grid, not of the shifted onsets.
  if (shape.secondKey != note.status)
    for (int32_t k = 1; k < count; k += 2) train[k].status = shape.secondKey;
  if (shape.timing) {
    for (int32_t k = 1; k < count; ++k)
      train[k].setTime(TrainTime(int64_t(train[k].time()) + CurveTiming(*shape.timing, position(train[k]), span)));
    SortEvents(train, size_t(count), sortScratch);
  }
  if (shape.durations) {
    for (int32_t k = 1; k < count; ++k)
      train[k].setDuration(CurveDurationPercent(*shape.durations, train[k].duration(), position(train[k]), span));
  } else if (shape.legato) {
    // Includes the head, unlike the curves; the last note reaches to the closing record.
    for (int32_t k = 0; k < count; ++k)
      train[k].setDuration(uint16_t(std::clamp<int32_t>(GapToNextNote(train, size_t(k)), 0, 0xFFFF)));
  }
  if (shape.velocity)
    for (int32_t k = 1; k < count; ++k)
      train[k].data1 = uint8_t(CurveVelocityNote(*shape.velocity, train[k].data1, position(train[k]), span));
}

}  // namespace qv
