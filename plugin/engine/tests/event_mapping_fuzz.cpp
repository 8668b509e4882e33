// The mapping of host events to records and back, both ways round, over
// every field of an event and of a record drawn. An event that enters the
// list comes back as the host event the record stands for (its defined
// fields, port and channel as the mapping gives them, every other payload
// byte 0); one that does not enter stays the host's, with nothing taken
// from it. A record the host sees leaves as an event that maps back to the
// same record, less what a record holds and an event does not.
#include <algorithm>
#include <cstring>

#include "event_mapping.h"
#include "fuzz_target.h"
#include "mfx_event_builders.h"

namespace {

using qvfuzz::Bytes;

struct MappingCase {
  mfx::MfxEvent event;
  uint8_t markerController;
  uint8_t inputPort;
  uint8_t markerChannel;
  qv::EventRecord record;
};

// The record AddEventRecord makes of a mapped event.
qv::EventRecord RecordOf(const qv::MappedInput& mapped, int32_t time) {
  qv::EventRecord record{};
  record.setTime(uint32_t(time));
  std::memcpy(&record.status, mapped.payload, size_t(mapped.payloadCount));
  return record;
}

// The event that the record of `e` leaves the list as.
mfx::MfxEvent ExpectedReturn(const mfx::MfxEvent& e, uint8_t markerController, uint8_t inputPort) {
  mfx::MfxEvent back = qvtest::HostEvent(e.type, e.time, e.channel, inputPort);
  switch (e.type) {
    case mfx::MfxNote: {
      const int32_t duration = e.note.duration;  // packed: no reference to it
      back = qvtest::NoteEvent(e.time, e.channel, e.note.key, e.note.velocity, std::min(duration, 0xFFFF), e.port);
      back.note.releaseVelocity = 64;
      break;
    }
    case mfx::MfxController:
      back.controller.number = e.controller.number;
      back.controller.value = e.controller.value;
      if (e.controller.number == markerController) back.controller.value = e.controller.value >= 64 ? 94 : 32;
      break;
    default:  // the wheel
      back.wheel.bend = int16_t(std::clamp(e.wheel.bend / 32, -256, 255) * 32);
  }
  return back;
}

void CheckInput(const MappingCase& c) {
  const mfx::MfxEvent& e = c.event;
  uint8_t port = c.inputPort, channel = c.markerChannel;
  const qv::MappedInput mapped = qv::MapInputEvent(e, c.markerController, port, channel);
  const bool enters = qv::EntersEventList(e);
  const bool isNote = e.type == mfx::MfxNote;
  QV_FUZZ_CHECK(mapped.latestTime == int64_t(e.time) + (enters && isNote ? e.note.duration : 0));
  QV_FUZZ_CHECK(qv::EventFitsEventList(e) == (e.time >= 0 && mapped.latestTime <= 0xFFFFFF));
  if (!enters) {
    QV_FUZZ_CHECK(mapped.kind == qv::InputKind::PassThrough && mapped.payloadCount == 0);
    QV_FUZZ_CHECK(port == c.inputPort && channel == c.markerChannel);
    return;
  }
  QV_FUZZ_CHECK(mapped.payloadCount == (isNote ? 5 : 3));
  const bool marker = e.type == mfx::MfxController && e.controller.number == c.markerController;
  QV_FUZZ_CHECK(port == (isNote ? e.port : c.inputPort));
  QV_FUZZ_CHECK(channel == (marker ? e.channel : c.markerChannel));
  if (!qv::EventFitsEventList(e)) return;

  const std::optional<mfx::MfxEvent> back = qv::MapOutputRecord(RecordOf(mapped, e.time), port, channel,
                                                                c.markerController);
  QV_FUZZ_CHECK(back.has_value());
  const mfx::MfxEvent expected = ExpectedReturn(e, c.markerController, port);
  QV_FUZZ_CHECK(qvtest::SameEvent(*back, expected));
  // What comes back is representable as it stands: it comes back identical.
  uint8_t againPort = port, againChannel = channel;
  const qv::MappedInput again = qv::MapInputEvent(*back, c.markerController, againPort, againChannel);
  const std::optional<mfx::MfxEvent> twice =
      qv::MapOutputRecord(RecordOf(again, back->time), againPort, againChannel, c.markerController);
  QV_FUZZ_CHECK(twice.has_value() && qvtest::SameEvent(*twice, *back));
}

// The record that the event of `r` maps back to.
qv::EventRecord ExpectedRecord(const qv::EventRecord& r, uint8_t markerController) {
  if (r.isNote()) return qv::MakeNote(r.time(), r.status, r.data1, r.duration(), r.channel());
  if (r.isMeta(qv::MetaMarker)) return qv::MakeMeta(r.time(), qv::MetaMarker, r.data2 != 0 ? 1 : 0);
  if (r.isWheel()) return qv::MakeWheel(r.time(), r.status & 0x0F, qv::ReadWheelValue(r));
  if (r.data1 == markerController) return qv::MakeMeta(r.time(), qv::MetaMarker, r.data2 >= 64 ? 1 : 0);
  return qv::MakeController(r.time(), r.status & 0x0F, r.data1, r.data2);
}

void CheckOutput(const MappingCase& c) {
  const qv::EventRecord& r = c.record;
  const std::optional<mfx::MfxEvent> e = qv::MapOutputRecord(r, c.inputPort, c.markerChannel, c.markerController);
  const bool seen = r.status != 0x80 && (r.status != qv::kMetaStatus || r.isMeta(qv::MetaMarker));
  QV_FUZZ_CHECK(e.has_value() == seen);
  if (!seen) return;
  QV_FUZZ_CHECK(e->time == int32_t(r.time()) && e->port == c.inputPort && e->channel < 16);
  if (e->type == mfx::MfxWheel) QV_FUZZ_CHECK(e->wheel.bend >= -8192 && e->wheel.bend <= 8191);
  if (!qv::EntersEventList(*e)) {
    // Only a controller numbered 0x80 or more stays outside.
    QV_FUZZ_CHECK(e->type == mfx::MfxController && e->controller.number >= 0x80);
    return;
  }
  uint8_t port = c.inputPort, channel = c.markerChannel;
  const qv::MappedInput mapped = qv::MapInputEvent(*e, c.markerController, port, channel);
  const qv::EventRecord back = RecordOf(mapped, e->time);
  const qv::EventRecord expected = ExpectedRecord(r, c.markerController);
  QV_FUZZ_CHECK(std::memcmp(&back, &expected, sizeof back) == 0);
}

Bytes Case(const mfx::MfxEvent& event, const qv::EventRecord& record, uint8_t markerController = 64) {
  qvfuzz::SeedWriter seed;
  seed.Put(MappingCase{event, markerController, 2, 5, record});
  return seed.bytes();
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  using namespace qvtest;
  return {Case(NoteEvent(480, 3, 60, 100, 70000, 1), qv::MakeNote(480, 60, 100, 4464, 3)),
          Case(ControllerEvent(0, 9, 7, 99), qv::MakeController(10, 2, 7, 99)),
          Case(ControllerEvent(20, 4, 64, 63), qv::MakeMeta(20, qv::MetaMarker, 1)),
          Case(WheelEvent(0xFFFFFF, 15, -100), qv::MakeWheel(0xFFFFFF, 15, -4)),
          Case(SysexEvent(5, 77), qv::MakeMeta(5, qv::MetaTempo, 90)),
          Case(NoteEvent(-1, 16, 0x80, 1, -5), qv::MakeMeta(5, qv::MetaEnd, 0))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  auto c = in.Take<MappingCase>();
  c.markerChannel &= 0x0F;  // only events that entered the list set it
  CheckInput(c);
  CheckOutput(c);
  return 0;
}
