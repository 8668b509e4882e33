#pragma once
// The split of one note into a head and a train of repeated notes of a
// fixed period, laid out in a small event list of its own (count notes and
// a closing record), so that the train's own gaps can be measured.
#include <cstdint>

#include "curve_forms.h"
#include "event_record.h"

namespace qv {

// How many notes a note of `length` ticks becomes, the head included:
// (length - head) / period, plus 1 with a head. length >= head + period >= 1.
int32_t TrainLength(int64_t length, int32_t head, int32_t period);

// The second key: key + interval, folded by octaves into 0..127.
uint8_t SecondKey(uint8_t key, int16_t interval);

struct TrainShape {
  int32_t head;    // ticks; 0: none
  int32_t period;  // ticks, >= 1
  uint8_t secondKey;
  bool stamp;      // the rule's mark: the notes take priority `level`
  int16_t level;
  // The curves of the acting features across the train; null: not acting.
  const ShapingCurve* timing;
  const ShapingCurve* durations;
  const ShapingCurve* velocity;
  bool legato;  // without the durations curve: every note lasts until the next
};

// Fills train[0 .. count] from the note: element 0 is the note (the head,
// or the first period), then count - 1 repeated notes, every other one on
// the second key, moved, lengthened and made louder or softer by the
// curves, and sorted; the closing record stays last. sortScratch has room
// for SortScratchRecords(count) records, or is null (the sort then needs
// none and is slower).
void LayTrain(EventRecord* train, int32_t count, const EventRecord& note, const TrainShape& shape,
              EventRecord* sortScratch);

}  // namespace qv
