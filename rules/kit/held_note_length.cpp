#include "held_note_length.h"

#include <algorithm>

#include "event_record.h"

namespace qv {

uint16_t HeldNoteLength(uint32_t time, int32_t length) {
  // Signed 64-bit, so a time past kLatestRecordTime gives negative room, which the clamp turns
  // into 0.
  const int64_t room = int64_t(kLatestRecordTime) - int64_t(time);
  return uint16_t(std::clamp<int64_t>(std::min<int64_t>(length, room), 0, 0xFFFF));
}

}  // namespace qv
