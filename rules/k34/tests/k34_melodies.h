#pragma once
// Long melodies for K34's benchmark and its 32-bit module test.
#include <cstdint>
#include <vector>

#include "event_record.h"

namespace qvtest {

// A melody of `records` - 1 notes, a note every 120 ticks, 100 long, moving
// through the scale by steps and small leaps, ending on its tonic (0).
inline std::vector<qv::EventRecord> ScaleMelody(int64_t records, uint32_t& endTime) {
  static const uint8_t kDegrees[7] = {0, 2, 3, 5, 7, 9, 10};
  std::vector<qv::EventRecord> notes;
  notes.reserve(size_t(records));
  for (int64_t k = 0; k + 1 < records; ++k) {
    const int64_t degree = (k * 3 + k / 7) % 7;
    const uint8_t key = uint8_t(60 + kDegrees[degree]);
    notes.push_back(qv::MakeNote(uint32_t(k) * 120, k + 2 == records ? 60 : key, 100, 100, 0));
  }
  endTime = uint32_t(records) * 120;
  return notes;
}

// The worst case: notes of the scale in an irregular order, one every 10
// ticks and each 60000 ticks long, so that every key's notes overlap by the
// thousand and the merge meets large groups, and the search goes as far as
// its rules let it.
inline std::vector<qv::EventRecord> WorstMelody(int64_t records, uint32_t& endTime) {
  static const uint8_t kDegrees[7] = {0, 2, 3, 5, 7, 9, 10};
  std::vector<qv::EventRecord> notes;
  notes.reserve(size_t(records));
  uint32_t seed = 1;
  for (int64_t k = 0; k + 1 < records; ++k) {
    seed = seed * 1103515245u + 12345u;
    const uint8_t key = uint8_t(60 + kDegrees[(seed >> 16) % 7]);
    notes.push_back(qv::MakeNote(uint32_t(k) * 10, k + 2 == records ? 60 : key, 100, 60000, 0));
  }
  endTime = uint32_t(records) * 10 + 60000;
  return notes;
}

}  // namespace qvtest
