/*
 * Turns the bytes of a MIDI file into one time-ordered list of host events. ReadSmf checks the
 * header, then walks the chunks and gives each track chunk to a fresh TrackReader, which appends
 * to an event list shared by the tracks. Note lengths are filled in later, when the note-off or
 * the track's end is reached, through indexes into that list. So the list may only grow until the
 * last track is read; sorting comes after that. The first failure stops the read and leaves its
 * reason in the error string.
 */
#include "smf_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "mfx_event_builders.h"

namespace qvtest {
namespace {

constexpr uint64_t kLatestTime = 0x7FFFFFFF;  // host event times are signed 32-bit
// Used where the file gives no release velocity: a note-on with velocity 0, or a note cut by its
// track's end.
constexpr uint8_t kDefaultReleaseVelocity = 64;

// Reads big-endian values from a byte range and never past its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool atEnd() const { return pos_ >= size_; }
  // Cannot wrap below zero, since pos_ moves only after a check that the bytes are there.
  size_t left() const { return size_ - pos_; }
  bool peek(uint8_t& b) const {
    if (atEnd()) return false;
    b = data_[pos_];
    return true;
  }
  bool byte(uint8_t& b) {
    if (!peek(b)) return false;
    ++pos_;
    return true;
  }
  // The bytes 01 E0 give 1 << 8 | 0xE0 = 480. With too few bytes left, neither the position nor
  // the value changes. A count above 4 would push the first bytes out of the result.
  bool bigEndian(size_t count, uint32_t& value) {
    if (left() < count) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | data_[pos_ + i];
    pos_ += count;
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool varLength(uint32_t& value) {
    // For example, 81 48 gives 1 << 7 | 0x48 = 200. A fourth byte that still has its top bit set
    // makes the quantity invalid.
    value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!byte(b)) return false;
      value = value << 7 | (b & 0x7F);
      if (b < 0x80) return true;
    }
    return false;
  }
  bool skip(size_t count) {
    if (left() < count) return false;
    pos_ += count;
    return true;
  }
  // The part gets its own position over the same memory while this reader moves past it, so a
  // track that stops early cannot shift where the next chunk starts.
  bool sub(size_t count, ByteReader& part) {
    if (left() < count) return false;
    part = ByteReader(data_ + pos_, count);
    pos_ += count;
    return true;
  }
  // Moves on only when the tag matches, which lets ReadSmf skip the same four bytes of an unknown
  // chunk.
  bool tag(const char (&name)[5]) {
    if (left() < 4 || std::memcmp(data_ + pos_, name, 4) != 0) return false;
    pos_ += 4;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The time is kept beside the event as the sort key and for working out note lengths.
struct TimedEvent {
  uint64_t time;
  mfx::MfxEvent event;
};

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Reads one track. Time, running status and sounding notes start empty for each track, so an
// instance must not be reused. The event list and skip count belong to the caller and carry on
// from track to track.
class TrackReader {
 public:
  TrackReader(ByteReader bytes, std::vector<TimedEvent>& out, size_t& skipped)
      : bytes_(bytes), out_(out), skipped_(skipped) {}

  bool read(std::string& error) {
    while (!bytes_.atEnd()) {
      uint32_t delta;
      if (!bytes_.varLength(delta)) return Fail(error, "bad delta time");
      // A delta has at most 28 bits and the sum is checked at each event, so the 64-bit time
      // cannot overflow, and the later casts to int32_t keep its value.
      time_ += delta;
      if (time_ > kLatestTime) return Fail(error, "time beyond 32 bits");
      bool trackEnded = false;
      if (!event(trackEnded, error)) return false;
      // Bytes after the end-of-track event are ignored. A track whose bytes simply run out is
      // accepted too.
      if (trackEnded) break;
    }
    // Notes still sounding end with the track.
    for (auto& sounding : open_)
      for (size_t index : sounding) out_[index].event.note.duration = int32_t(time_ - out_[index].time);
    return true;
  }

 private:
  bool event(bool& trackEnded, std::string& error) {
    uint8_t status;
    // The status is only peeked at: under running status this byte is already the first data byte,
    // and channelMessage must still find it.
    if (!bytes_.peek(status)) return Fail(error, "track ends inside an event");
    if (status >= 0x80) {
      bytes_.byte(status);
    } else if (running_ == 0) {
      return Fail(error, "data byte without a status");
    } else {
      status = running_;
    }
    if (status == 0xFF) return meta(trackEnded, error);
    if (status == 0xF0 || status == 0xF7) return systemExclusive(error);
    if (status > 0xF0) return Fail(error, "status not allowed in a file");
    // Only channel messages set the running status. After 90 3C 40, the event bytes 3E 40 are
    // another note-on for channel 0.
    running_ = status;
    return channelMessage(status, error);
  }

  bool meta(bool& trackEnded, std::string& error) {
    uint8_t kind;
    uint32_t length;
    if (!bytes_.byte(kind) || kind >= 0x80 || !bytes_.varLength(length) || !bytes_.skip(length))
      return Fail(error, "damaged meta event");
    // A meta or system-exclusive event cancels running status, so the next event needs its own
    // status byte.
    running_ = 0;
    ++skipped_;
    trackEnded = kind == 0x2F;
    return true;
  }

  bool systemExclusive(std::string& error) {
    uint32_t length;
    if (!bytes_.varLength(length) || !bytes_.skip(length)) return Fail(error, "damaged system-exclusive event");
    running_ = 0;
    ++skipped_;
    return true;
  }

  bool channelMessage(uint8_t status, std::string& error) {
    const uint8_t kind = status & 0xF0, channel = status & 0x0F;
    uint8_t d1 = 0, d2 = 0;
    // Patch and channel pressure carry one data byte. For them the test below must not read a
    // second, which would belong to the next delta time.
    const bool twoBytes = kind != 0xC0 && kind != 0xD0;
    if (!bytes_.byte(d1) || d1 >= 0x80 || (twoBytes && (!bytes_.byte(d2) || d2 >= 0x80)))
      return Fail(error, "damaged channel message");
    switch (kind) {
      case 0x80:
        noteOff(channel, d1, d2);
        break;
      case 0x90:
        // A note-on with velocity 0 is a note-off by MIDI convention.
        if (d2 == 0)
          noteOff(channel, d1, kDefaultReleaseVelocity);
        else
          noteOn(channel, d1, d2);
        break;
      case 0xA0: {
        mfx::MfxEvent e = HostEvent(mfx::MfxKeyAftertouch, int32_t(time_), channel);
        e.keyAftertouch.key = d1;
        e.keyAftertouch.pressure = d2;
        add(e);
        break;
      }
      case 0xB0: {
        mfx::MfxEvent e = HostEvent(mfx::MfxController, int32_t(time_), channel);
        e.controller.number = d1;
        e.controller.value = d2;
        add(e);
        break;
      }
      case 0xC0: {
        mfx::MfxEvent e = HostEvent(mfx::MfxPatch, int32_t(time_), channel);
        e.patch.patch = d1;
        add(e);
        break;
      }
      case 0xD0: {
        mfx::MfxEvent e = HostEvent(mfx::MfxChannelPressure, int32_t(time_), channel);
        e.channelPressure.pressure = d1;
        add(e);
        break;
      }
      default: {  // 0xE0
        mfx::MfxEvent e = HostEvent(mfx::MfxWheel, int32_t(time_), channel);
        // The first byte holds the low seven bits. Bytes 00 40 give 0x2000 - 0x2000 = 0, the
        // centre; the range is -8192 to 8191.
        e.wheel.bend = int16_t((d2 << 7 | d1) - 0x2000);
        add(e);
        break;
      }
    }
    return true;
  }

  void noteOn(uint8_t channel, uint8_t key, uint8_t velocity) {
    mfx::MfxEvent e = HostEvent(mfx::MfxNote, int32_t(time_), channel);
    e.note.key = key;
    e.note.velocity = velocity;
    e.note.releaseVelocity = kDefaultReleaseVelocity;  // a note ended by its track's end
    // Must come before add: the current size is the index the note is about to get. An index stays
    // valid when the vector reallocates, a pointer would not. Channel 1, key 60 uses list 1 * 128
    // + 60 = 188.
    open_[channel * 128 + key].push_back(out_.size());
    add(e);
  }

  // The earliest sounding note of that key ends first.
  void noteOff(uint8_t channel, uint8_t key, uint8_t releaseVelocity) {
    auto& sounding = open_[channel * 128 + key];
    if (sounding.empty()) {
      ++skipped_;
      return;
    }
    TimedEvent& note = out_[sounding.front()];
    sounding.erase(sounding.begin());
    // A note started at tick 480 and released at 720 gets a duration of 240.
    note.event.note.duration = int32_t(time_ - note.time);
    note.event.note.releaseVelocity = releaseVelocity;
  }

  void add(const mfx::MfxEvent& e) { out_.push_back({time_, e}); }

  ByteReader bytes_;
  std::vector<TimedEvent>& out_;
  size_t& skipped_;
  uint64_t time_ = 0;
  uint8_t running_ = 0;
  std::vector<size_t> open_[16 * 128];  // sounding notes by channel and key, earliest first
};

bool ReadHeader(ByteReader& bytes, SmfSong& song, std::string& error) {
  uint32_t length, format, tracks, division;
  if (!bytes.tag("MThd") || !bytes.bigEndian(4, length) || length < 6) return Fail(error, "not a Standard MIDI File");
  // A header longer than six bytes is allowed; its extra bytes are skipped so that the next read
  // starts on a chunk.
  if (!bytes.bigEndian(2, format) || !bytes.bigEndian(2, tracks) || !bytes.bigEndian(2, division) ||
      !bytes.skip(length - 6))
    return Fail(error, "damaged header");
  if (format > 1) return Fail(error, "only formats 0 and 1 are read");
  if (format == 0 && tracks != 1) return Fail(error, "format 0 holds one track");
  if (division & 0x8000) return Fail(error, "time-code division is not read");
  if (division == 0) return Fail(error, "division of 0 ticks");
  song.format = uint16_t(format);
  song.trackCount = uint16_t(tracks);
  song.ticksPerQuarter = uint16_t(division);
  return true;
}

}  // namespace

bool ReadSmf(const uint8_t* data, size_t size, SmfSong& song, std::string& error) {
  // Clears results of an earlier read. After a failure the header fields and skip count may be
  // set, but the events stay empty.
  song = SmfSong();
  ByteReader bytes(data, size);
  if (!ReadHeader(bytes, song, error)) return false;

  std::vector<TimedEvent> events;
  // Only track chunks advance the count. Each other chunk uses up at least eight bytes, so the
  // loop ends at the latest when the data does.
  for (int track = 0; track < song.trackCount;) {
    uint32_t length;
    const bool isTrack = bytes.tag("MTrk");
    if (!isTrack && !bytes.skip(4)) return Fail(error, "missing tracks");
    ByteReader chunk(nullptr, 0);
    if (!bytes.bigEndian(4, length) || !bytes.sub(length, chunk)) return Fail(error, "chunk beyond the file");
    if (!isTrack) continue;  // chunks of other kinds are passed over
    if (!TrackReader(chunk, events, song.skippedEvents).read(error)) return false;
    ++track;
  }
  // Stability keeps track order among equal times. Sorting any earlier would break the indexes of
  // sounding notes.
  std::stable_sort(events.begin(), events.end(),
                   [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
  song.events.reserve(events.size());
  for (const TimedEvent& e : events) song.events.push_back(e.event);
  return true;
}

bool ReadSmfFile(const std::string& path, SmfSong& song, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open " + path);
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives size 0 and fails at the header tag.
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ReadSmf(data.data(), data.size(), song, error);
}

}  // namespace qvtest
