#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "processing_filter.h"
#include "smf_reader.h"
#include "wine_paths.h"

namespace qv {
namespace {

using NoteKey = std::tuple<int32_t, int, int, int, int32_t>;  // time, channel, key, velocity, duration
using EventBytes = std::vector<uint8_t>;

NoteKey KeyOf(const mfx::MfxEvent& e) { return {e.time, e.channel, e.note.key, e.note.velocity, e.note.duration}; }

EventBytes BytesOf(const mfx::MfxEvent& e) {
  const auto* p = reinterpret_cast<const uint8_t*>(&e);
  return {p, p + sizeof e};
}

void Sort(const std::vector<mfx::MfxEvent>& events, std::vector<NoteKey>& notes, std::vector<EventBytes>& others) {
  for (const mfx::MfxEvent& e : events) {
    if (e.type == mfx::MfxNote)
      notes.push_back(KeyOf(e));
    else
      others.push_back(BytesOf(e));
  }
}

using ServerSong = ProcessingFilter;

// A real song sent through the filter two bars (960 ticks) at a time, as a
// sequencer hands it over: each span holds the events that start in it,
// notes reaching past its end included.
TEST_F(ServerSong, EveryNoteOfARealSongComesBackOnce) {
  const std::string path = qvtest::WindowsPath(QV_SONG_FILE);
  ASSERT_TRUE(std::ifstream(path).good()) << path << " is missing (tools/install-deps installs it)";
  qvtest::SmfSong song;
  std::string error;
  ASSERT_TRUE(qvtest::ReadSmfFile(path, song, error)) << error;
  ASSERT_EQ(song.ticksPerQuarter, 120);

  constexpr int32_t kSpan = 960;
  std::vector<NoteKey> notesIn, notesOut;
  std::vector<EventBytes> othersIn, othersOut;
  size_t next = 0, spans = 0;
  for (int32_t from = 0; next < song.events.size(); from += kSpan, ++spans) {
    qvtest::TestEventQueue in;
    while (next < song.events.size() && song.events[next].time < from + kSpan) in.events.push_back(song.events[next++]);
    Sort(in.events, notesIn, othersIn);
    qvtest::TestEventQueue out;
    ASSERT_EQ(filter->OnEvents(from, from + kSpan, &in, &out), S_OK);
    ASSERT_EQ(errorCode->load(), 0) << "span at " << from;
    Sort(out.events, notesOut, othersOut);
  }
  ASSERT_GT(spans, 10u);

  std::sort(notesIn.begin(), notesIn.end());
  std::sort(notesOut.begin(), notesOut.end());
  EXPECT_EQ(notesIn.size(), 14830u);
  EXPECT_TRUE(notesOut == notesIn) << notesOut.size() << " notes out of " << notesIn.size();

  // Every controller and patch stays; what the filter adds are start values
  // only: expression 100 and pan 64 where a span has none at its start.
  std::sort(othersIn.begin(), othersIn.end());
  std::sort(othersOut.begin(), othersOut.end());
  std::vector<EventBytes> added;
  std::set_difference(othersOut.begin(), othersOut.end(), othersIn.begin(), othersIn.end(), std::back_inserter(added));
  EXPECT_EQ(othersOut.size(), othersIn.size() + added.size()) << "a controller or patch was lost";
  EXPECT_LE(added.size(), 2 * spans);
  for (const EventBytes& bytes : added) {
    mfx::MfxEvent e;
    std::memcpy(&e, bytes.data(), sizeof e);
    const bool startValue = e.type == mfx::MfxController && ((e.controller.number == 11 && e.controller.value == 100) ||
                                                             (e.controller.number == 10 && e.controller.value == 64));
    EXPECT_TRUE(startValue) << "added type " << e.type << " number " << int(e.controller.number) << " at " << e.time;
  }
}

}  // namespace
}  // namespace qv
