#include "smf_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "wine_paths.h"

namespace qvtest {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes chunk(tag, tag + 4);
  const auto n = uint32_t(body.size());
  return chunk + Bytes{uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)} + body;
}

Bytes Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return Chunk("MThd", {uint8_t(format >> 8), uint8_t(format), uint8_t(tracks >> 8), uint8_t(tracks),
                        uint8_t(division >> 8), uint8_t(division)});
}

Bytes Track(const Bytes& body) { return Chunk("MTrk", body); }

SmfSong Read(const Bytes& file) {
  SmfSong song;
  std::string error;
  EXPECT_TRUE(ReadSmf(file.data(), file.size(), song, error)) << error;
  return song;
}

struct Expected {
  int32_t type, time;
  uint8_t channel;
  uint8_t payload[7];
};

void ExpectEvents(const std::vector<mfx::MfxEvent>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(int32_t(got[i].type), want[i].type) << "event " << i;
    EXPECT_EQ(int32_t(got[i].time), want[i].time) << "event " << i;
    EXPECT_EQ(got[i].channel, want[i].channel) << "event " << i;
    EXPECT_EQ(got[i].port, 0) << "event " << i;
    EXPECT_EQ(Bytes(got[i].payload, got[i].payload + 7), Bytes(want[i].payload, want[i].payload + 7)) << "event " << i;
  }
}

// Payload bytes: a note is key, velocity, release velocity, then its
// duration as a little-endian 32-bit value; a wheel bend is little-endian.
TEST(SmfReader, ReadsEveryChannelMessageWithRunningStatus) {
  const Bytes body = {
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo at 0
      0x00, 0x90, 0x3C, 0x64,                    // note on, channel 0, key 60, velocity 100
      0x00, 0xB0, 0x07, 0x50,                    // controller 7 = 80
      0x60, 0x80, 0x3C, 0x28,                    // 96: note off, release velocity 40
      0x00, 0xE1, 0x00, 0x40,                    // 96: wheel, channel 1, centre
      0x81, 0x00, 0xE1, 0x7F, 0x7F,              // 224: wheel at the top
      0x00, 0x00, 0x00,                          // 224: running status, wheel at the bottom
      0x00, 0xC2, 0x05,                          // patch 5 on channel 2
      0x00, 0xD2, 0x33,                          // channel pressure
      0x00, 0xA3, 0x3C, 0x11,                    // key pressure, channel 3
      0x00, 0x93, 0x40, 0x50,                    // note on, channel 3, key 64
      0x10, 0x40, 0x00,                          // 240: running status, velocity 0 ends it
      0x00, 0xF0, 0x03, 0x43, 0x12, 0xF7,        // system exclusive
      0x00, 0xFF, 0x2F, 0x00,                    // end of track
  };
  const SmfSong song = Read(Header(0, 1, 96) + Track(body));
  EXPECT_EQ(song.format, 0);
  EXPECT_EQ(song.trackCount, 1);
  EXPECT_EQ(song.ticksPerQuarter, 96);
  EXPECT_EQ(song.skippedEvents, 3u);  // tempo, system exclusive, end of track
  ExpectEvents(song.events, {
                                {mfx::MfxNote, 0, 0, {60, 100, 40, 96, 0, 0, 0}},
                                {mfx::MfxController, 0, 0, {7, 80}},
                                {mfx::MfxWheel, 96, 1, {0, 0}},
                                {mfx::MfxWheel, 224, 1, {0xFF, 0x1F}},  // 8191
                                {mfx::MfxWheel, 224, 1, {0x00, 0xE0}},  // -8192
                                {mfx::MfxPatch, 224, 2, {5}},
                                {mfx::MfxChannelPressure, 224, 2, {0, 0x33}},
                                {mfx::MfxKeyAftertouch, 224, 3, {60, 0x11}},
                                {mfx::MfxNote, 224, 3, {64, 80, 64, 16, 0, 0, 0}},
                            });
}

TEST(SmfReader, MergesTracksByTimeKeepingTrackOrderAmongEqualTimes) {
  const Bytes first = {0x00, 0xB0, 0x07, 0x01, 0x0A, 0xB0, 0x07, 0x02, 0x00, 0xFF, 0x2F, 0x00};
  const Bytes second = {0x00, 0xB1, 0x07, 0x03, 0x05, 0x07, 0x04, 0x05, 0x07, 0x05, 0x00, 0xFF, 0x2F, 0x00};
  const SmfSong song =
      Read(Header(1, 2, 480) + Track(first) + Chunk("XFIH", {1, 2, 3}) + Track(second) + Bytes{0xDE, 0xAD});
  EXPECT_EQ(song.format, 1);
  EXPECT_EQ(song.trackCount, 2);
  ExpectEvents(song.events, {
                                {mfx::MfxController, 0, 0, {7, 1}},
                                {mfx::MfxController, 0, 1, {7, 3}},
                                {mfx::MfxController, 5, 1, {7, 4}},
                                {mfx::MfxController, 10, 0, {7, 2}},
                                {mfx::MfxController, 10, 1, {7, 5}},
                            });
}

TEST(SmfReader, PairsNotesEarliestFirstAndEndsSoundingNotesWithTheirTrack) {
  const Bytes body = {
      0x00, 0x90, 0x3C, 0x40,  // 0: key 60
      0x0A, 0x90, 0x3C, 0x41,  // 10: key 60 again
      0x0A, 0x80, 0x3C, 0x00,  // 20: ends the first
      0x0A, 0x80, 0x3C, 0x00,  // 30: ends the second
      0x00, 0x80, 0x3D, 0x00,  // 30: nothing sounds on key 61
      0x00, 0x91, 0x3C, 0x42,  // 30: key 60 on channel 1, never ended
      0x14, 0xFF, 0x2F, 0x00,  // 50: end of track
  };
  const SmfSong song = Read(Header(0, 1, 120) + Track(body));
  EXPECT_EQ(song.skippedEvents, 2u);
  ExpectEvents(song.events, {
                                {mfx::MfxNote, 0, 0, {60, 0x40, 0, 20, 0, 0, 0}},
                                {mfx::MfxNote, 10, 0, {60, 0x41, 0, 20, 0, 0, 0}},
                                {mfx::MfxNote, 30, 1, {60, 0x42, 64, 20, 0, 0, 0}},
                            });
}

TEST(SmfReader, ATrackWithoutItsEndMetaEndsWithItsChunk) {
  const SmfSong song = Read(Header(0, 1, 120) + Track({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00}) + Track({}));
  ExpectEvents(song.events, {{mfx::MfxNote, 0, 0, {60, 0x40, 64, 16, 0, 0, 0}}});
}

TEST(SmfReader, RefusesDamagedFilesAndOtherKinds) {
  const Bytes good = Header(0, 1, 120);
  Bytes manyDeltas;
  for (int i = 0; i < 9; ++i) manyDeltas = manyDeltas + Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0xB0, 0x07, 0x01};
  const Bytes truncatedLength = Header(0, 1, 120) + Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00, 0xB0, 0x07};
  const Bytes cases[] = {
      {},
      Bytes(good.begin(), good.begin() + 10),
      Chunk("RIFF", {0, 0, 0, 1, 0, 120}) + Track({}),
      Header(2, 1, 120) + Track({}),
      Header(0, 1, 0xE728) + Track({}),
      Header(0, 1, 0) + Track({}),
      Header(0, 2, 120) + Track({}) + Track({}),
      Header(1, 2, 120) + Track({}),
      truncatedLength,
      good + Track({0x80, 0x80, 0x80, 0x80, 0x00, 0xB0, 0x07, 0x01}),                    // five-byte delta
      good + Track({0x00, 0x3C, 0x40}),                                                  // data without a status
      good + Track({0x00, 0x90, 0x3C, 0x80}),                                            // status inside a message
      good + Track({0x00, 0x90, 0x3C}),                                                  // message cut short
      good + Track({0x00, 0x90, 0x3C, 0x40, 0x81}),                                      // delta cut short
      good + Track({0x00, 0xFF, 0x01, 0x05, 0x41}),                                      // meta longer than its track
      good + Track({0x00, 0xF0, 0x81}),                                                  // length cut short
      good + Track({0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00}),  // meta cancels running status
      good + Track({0x00, 0xF4}),
      good + Track(manyDeltas),  // 9 x 0x0FFFFFFF ticks pass the largest host time
  };
  int index = 0;
  for (const Bytes& file : cases) {
    SmfSong song;
    song.trackCount = 77;
    std::string error;
    EXPECT_FALSE(ReadSmf(file.data(), file.size(), song, error)) << "case " << index;
    EXPECT_FALSE(error.empty()) << "case " << index;
    ++index;
  }
}

// A real song: nine tracks at 120 ticks per quarter note. Counts and first
// events were read off the file's bytes: a conductor track of meta events,
// then "Melody 1" (patch 88, volume and pan 127 on channel 0; first note at
// 5760), "Acc 1" (patch 53, volume 100, pan 30 on channel 1), "Foot" (patch
// 39, volume 127 on channel 2) and "Drum" (volume 127, then key 38 at once,
// velocity 70, 15 ticks, on channel 9).
TEST(SmfReader, ReadsARealSong) {
#ifdef _WIN32
  const std::string path = WindowsPath(QV_SONG_FILE);
#else
  const std::string path = QV_SONG_FILE;
#endif
  ASSERT_TRUE(std::ifstream(path).good()) << path << " is missing (tools/install-deps installs it)";
  SmfSong song;
  std::string error;
  ASSERT_TRUE(ReadSmfFile(path, song, error)) << error;
  EXPECT_EQ(song.format, 1);
  EXPECT_EQ(song.trackCount, 9);
  EXPECT_EQ(song.ticksPerQuarter, 120);
  EXPECT_EQ(song.skippedEvents, 28u);  // meta events only: every note-off finds its note

  size_t notes = 0, controllers = 0, patches = 0;
  int64_t totalDuration = 0;
  const mfx::MfxEvent* firstMelodyNote = nullptr;
  for (const mfx::MfxEvent& e : song.events) {
    if (e.type == mfx::MfxNote) {
      ++notes;
      totalDuration += int32_t(e.note.duration);
      if (!firstMelodyNote && e.channel == 0) firstMelodyNote = &e;
    }
    controllers += e.type == mfx::MfxController;
    patches += e.type == mfx::MfxPatch;
  }
  EXPECT_EQ(notes, 14830u);
  EXPECT_EQ(controllers, 14u);
  EXPECT_EQ(patches, 7u);
  EXPECT_EQ(song.events.size(), 14830u + 14u + 7u);
  EXPECT_EQ(totalDuration, 395950);

  ASSERT_GE(song.events.size(), 10u);
  ExpectEvents(std::vector<mfx::MfxEvent>(song.events.begin(), song.events.begin() + 10),
               {
                   {mfx::MfxPatch, 0, 0, {88}},
                   {mfx::MfxController, 0, 0, {7, 127}},
                   {mfx::MfxController, 0, 0, {10, 127}},
                   {mfx::MfxPatch, 0, 1, {53}},
                   {mfx::MfxController, 0, 1, {7, 100}},
                   {mfx::MfxController, 0, 1, {10, 30}},
                   {mfx::MfxPatch, 0, 2, {39}},
                   {mfx::MfxController, 0, 2, {7, 127}},
                   {mfx::MfxController, 0, 9, {7, 127}},
                   {mfx::MfxNote, 0, 9, {38, 70, 64, 15, 0, 0, 0}},
               });
  ASSERT_TRUE(firstMelodyNote);
  ExpectEvents({*firstMelodyNote}, {{mfx::MfxNote, 5760, 0, {72, 104, 64, 49, 0, 0, 0}}});
}

}  // namespace
}  // namespace qvtest
