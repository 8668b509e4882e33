#pragma once
// The invariant of the rules that give back what they shape: the continuous
// values a list leaves in force at its end record, kind by kind, and what
// the fuzz targets allow of them. Where a list sets no tempo or wheel, the
// values the rules take for it hold: tempo 120, wheel 0.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "event_record.h"

namespace qvfuzz {

struct ValuesAtEnd {
  explicit ValuesAtEnd(const std::vector<qv::EventRecord>& list) {
    for (const qv::EventRecord& r : list) {
      if (r.isMeta(qv::MetaTempo)) {
        tempo = r.data2;
      } else if (r.isWheel()) {
        wheel = channelWheels[r.status & 0x0F] = qv::ReadWheelValue(r);
      } else if (r.isController()) {
        controllers[{uint8_t(r.status & 0x0F), r.data1}] = r.data2;
      }
    }
  }

  int32_t tempo = 120;
  int32_t wheel = 0;  // the last wheel record's, whatever its channel
  std::array<int32_t, 16> channelWheels{};
  std::map<std::pair<uint8_t, uint8_t>, uint8_t> controllers;  // by channel and controller number
};

// Whether the list holds `tempo` in force anywhere (120 before its first
// tempo record).
inline bool HoldsTempo(const std::vector<qv::EventRecord>& list, int32_t tempo) {
  return tempo == 120 || std::any_of(list.begin(), list.end(), [&](const qv::EventRecord& r) {
           return r.isMeta(qv::MetaTempo) && r.data2 == tempo;
         });
}

// The same for the wheel of any channel (0 before its first wheel record).
inline bool HoldsWheel(const std::vector<qv::EventRecord>& list, int32_t wheel) {
  return wheel == 0 || std::any_of(list.begin(), list.end(), [&](const qv::EventRecord& r) {
           return r.isWheel() && qv::ReadWheelValue(r) == wheel;
         });
}

// Every note ends by the onset of every later note: no stretch of notes
// reaches into the next one.
inline bool NotesFollowOneAnother(const std::vector<qv::EventRecord>& list) {
  int64_t latestEnd = 0;
  for (const qv::EventRecord& r : list) {
    if (!r.isNote()) continue;
    if (int64_t(r.time()) < latestEnd) return false;
    latestEnd = int64_t(r.time()) + r.duration();
  }
  return true;
}

// Whether every record that `of` picks stands before the first note or at
// a note's onset: none sounds within a note or after the last onset.
template <typename Of>
bool OnlyAtNoteOnsets(const std::vector<qv::EventRecord>& list, Of of) {
  std::set<uint32_t> onsets;
  for (const qv::EventRecord& r : list)
    if (r.isNote()) onsets.insert(r.time());
  return std::all_of(list.begin(), list.end(), [&](const qv::EventRecord& r) {
    return !of(r) || onsets.empty() || r.time() <= *onsets.begin() || onsets.count(r.time()) != 0;
  });
}

// A sine zone that ends inside its stretch has no restore of its own: its
// last grid point stays in force. Not so for a zone left out (its length 0
// or less, or its target neutral), nor for one of twice the stretch or more,
// which e0 always cuts short (a middle zone that wide unless placed at 100 %
// of its room or more).
inline bool FadeInMayStayInForce(int16_t length, int16_t target, int16_t neutral) {
  return target != neutral && length > 0 && length < 200;
}
inline bool MiddleInRoomMayStayInForce(int16_t position, int16_t width, int16_t target, int16_t neutral) {
  return target != neutral && width > 0 && (width < 200 || position >= 100);
}

}  // namespace qvfuzz
