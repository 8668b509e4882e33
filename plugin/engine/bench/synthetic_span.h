#pragma once
// The span both benchmarks time, and its records as the builder leaves them
// before its sort. The span is as a sequencer hands it over: notes,
// expression, modulation, wheel, pan and volume on four channels, times
// mostly rising with small steps back where tracks interleave.
#include <algorithm>
#include <cstring>
#include <vector>

#include "event_mapping.h"
#include "event_record.h"
#include "mfx_event.h"

namespace qvbench {

inline constexpr uint8_t kExpressionController = 11;
inline constexpr uint8_t kMarkerController = 100;

inline std::vector<mfx::MfxEvent> SyntheticSpan(size_t count) {
  std::vector<mfx::MfxEvent> events(count);
  for (size_t i = 0; i < count; ++i) {
    mfx::MfxEvent& e = events[i];
    std::memset(&e, 0, sizeof e);
    e.time = int32_t(i * 4 + (i % 7) * 3);
    e.channel = uint8_t(i % 4);
    switch (i % 8) {
      case 5:
        e.type = mfx::MfxWheel;
        e.wheel.bend = int16_t(int(i % 256) * 32 - 4096);
        break;
      case 3:
      case 4:
      case 6:
      case 7: {
        static constexpr uint8_t kNumbers[] = {0, 0, 0, kExpressionController, 1, 0, 10, 7};
        e.type = mfx::MfxController;
        e.controller.number = kNumbers[i % 8];
        e.controller.value = uint8_t((i / 8 + i % 3) % 128);
        break;
      }
      default:
        e.type = mfx::MfxNote;
        e.note.key = uint8_t(36 + i % 48);
        e.note.velocity = uint8_t(64 + i % 64);
        e.note.duration = int32_t(60 + (i % 5) * 30);
        break;
    }
  }
  return events;
}

// Fills list (room for every event and the end record); gives the records used.
inline size_t BuildList(const std::vector<mfx::MfxEvent>& span, qv::EventRecord* list, uint8_t& inputPort,
                        uint8_t& markerChannel) {
  int64_t latest = 0;
  size_t used = 0;
  for (const mfx::MfxEvent& e : span) {
    const qv::MappedInput m = qv::MapInputEvent(e, kMarkerController, inputPort, markerChannel);
    latest = std::max(latest, m.latestTime);
    if (m.kind != qv::InputKind::PassThrough)
      list[used++] = qv::MakeFromPayload(uint32_t(e.time), m.payload, m.payloadCount);
  }
  list[used++] = qv::MakeMeta(uint32_t(latest), qv::MetaEnd, 0);
  return used;
}

}  // namespace qvbench
