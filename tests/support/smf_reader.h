#pragma once
// A small reader of Standard MIDI Files for tests: turns a song into the
// host events a sequencer would hand the filter. Pure and bounds-checked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mfx_event.h"

namespace qvtest {

struct SmfSong {
  uint16_t format = 0;  // 0 or 1
  uint16_t trackCount = 0;
  uint16_t ticksPerQuarter = 0;  // the file's division; times are in its ticks
  // The channel events of every track in time order, track order among
  // equal times, all on port 0: notes (at their start, with the length to
  // their note-off), key and channel pressure, controllers, patches, wheel.
  std::vector<mfx::MfxEvent> events;
  // Events that become no host event: meta and system-exclusive events and
  // note-offs without a sounding note.
  size_t skippedEvents = 0;
};

// Reads a format 0 or 1 file with a division in ticks per quarter note.
// False with a reason for a damaged file or one of another kind. A note
// still sounding at its track's end lasts until that end.
bool ReadSmf(const uint8_t* data, size_t size, SmfSong& song, std::string& error);
bool ReadSmfFile(const std::string& path, SmfSong& song, std::string& error);

}  // namespace qvtest
