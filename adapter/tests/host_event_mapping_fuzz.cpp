// The adapter's mapping between host events and MFX records, both ways,
// over every field drawn. A host channel message becomes the MFX event of
// its kind, every unused payload byte 0, and goes back to the host as the
// message it came from (less what the MFX form cannot hold); any MFX event
// becomes a host message of its own kind, a system-exclusive form or
// nothing; short messages follow the running-status rule through a whole
// sequence; a live-input item and the host fields it stands for map onto
// each other.
#include <cstring>

#include "fuzz_target.h"
#include "host_event_mapping.h"
#include "mfx_event_builders.h"

namespace {

using pontavo::HostEventFields;
using pontavo::HostForm;
using qvfuzz::Bytes;

// Read as one block from the front of the input and written the same way by Case, so its layout is
// the format of the seeds. The bytes after it become the short messages.
struct MappingCase {
  HostEventFields host;
  mfx::MfxEvent event;
  mfx::MfxDataItem item;
  uint8_t runningStatus;
};

// CheckToHost uses the MFX event type as an index into this table, so the order must follow the
// type numbers from MfxNote to MfxWheel.
constexpr int32_t kKinds[] = {0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0};

// Only the bare kinds count: 0x90 is one, while 0x93, with a channel in its low bits, is not.
bool IsChannelKind(int32_t status) {
  for (int32_t kind : kKinds)
    if (status == kind) return true;
  return false;
}

// Bytes of the event after the `used` payload bytes.
bool UnusedPayloadIsZero(const mfx::MfxEvent& e, size_t used) {
  for (size_t i = used; i < sizeof e.payload; ++i)
    if (e.payload[i] != 0) return false;
  return true;
}

// Maps one host message to an MFX event, checks each field by kind, then maps the result back and
// compares it with the start.
void CheckFromHost(const HostEventFields& host) {
  mfx::MfxEvent e;
  // The nonzero fill makes a byte that the mapping forgets to write visible, both in the check for
  // unused payload and in the one that a refused message leaves the event alone.
  std::memset(&e, 0xA5, sizeof e);
  const mfx::MfxEvent untouched = e;
  const bool mapped = pontavo::MfxEventFromHostFields(host, &e);
  QV_FUZZ_CHECK(mapped == IsChannelKind(host.status));
  if (!mapped) {
    QV_FUZZ_CHECK(qvtest::SameEvent(e, untouched));
    return;
  }
  QV_FUZZ_CHECK(e.time == host.time && e.channel == uint8_t(host.channel) && e.port == 0);
  size_t used = 0;
  switch (host.status) {
    case 0x90:
      QV_FUZZ_CHECK(e.type == mfx::MfxNote && e.note.key == uint8_t(host.data1) &&
                    e.note.velocity == uint8_t(host.data2) && e.note.releaseVelocity == uint8_t(host.releaseVelocity));
      QV_FUZZ_CHECK(int32_t(e.note.duration) == host.duration);
      // Three single bytes and a four-byte duration.
      used = 7;
      break;
    case 0xA0:
      QV_FUZZ_CHECK(e.type == mfx::MfxKeyAftertouch && e.keyAftertouch.key == uint8_t(host.data1) &&
                    e.keyAftertouch.pressure == uint8_t(host.data2));
      used = 2;
      break;
    case 0xB0:
      QV_FUZZ_CHECK(e.type == mfx::MfxController && e.controller.number == uint8_t(host.data1) &&
                    e.controller.value == uint8_t(host.data2));
      used = 2;
      break;
    case 0xC0:
      // A host message names no bank, so the byte stays 0 and the word is -1; with the patch
      // number that makes four bytes used.
      QV_FUZZ_CHECK(e.type == mfx::MfxPatch && e.patch.patch == uint8_t(host.data1) && e.patch.patchByte == 0 &&
                    int16_t(e.patch.patchWord) == -1);
      used = 4;
      break;
    case 0xD0:
      // The pressure sits in the second payload byte, and the first must be 0.
      QV_FUZZ_CHECK(e.type == mfx::MfxChannelPressure && e.channelPressure.unused == 0 &&
                    e.channelPressure.pressure == uint8_t(host.data1));
      used = 2;
      break;
    case 0xE0: {
      const int32_t bend = e.wheel.bend;
      QV_FUZZ_CHECK(e.type == mfx::MfxWheel && bend >= -8192 && bend <= 8191);
      // The bend joins two 7-bit halves, data2 on top, and is centred on 0: data1 0 and data2 64
      // give 64 * 128 - 8192 = 0, and 127 with 127 gives 8191.
      QV_FUZZ_CHECK(bend + 8192 == (host.data2 & 0x7F) * 128 + (host.data1 & 0x7F));
      used = 2;
      break;
    }
  }
  QV_FUZZ_CHECK(UnusedPayloadIsZero(e, used));

  // Back to the host: the message it came from, as far as the MFX form holds it.
  uint8_t runningStatus = 0x93;
  HostEventFields back;
  QV_FUZZ_CHECK(pontavo::PlanHostEvent(e, &runningStatus, &back) == HostForm::Created);
  // Events of the channel kinds carry their own status, so they must neither use nor change the
  // running status.
  QV_FUZZ_CHECK(runningStatus == 0x93);
  QV_FUZZ_CHECK(back.status == host.status && back.time == host.time && back.channel == uint8_t(host.channel));
  const bool wheel = host.status == 0xE0, oneByte = host.status == 0xC0 || host.status == 0xD0;
  // A wheel message keeps seven bits of each data byte and the others eight. Kinds with one data
  // byte come back with 0 as the second, so a patch message 5, 9 returns as 5, 0.
  QV_FUZZ_CHECK(back.data1 == (wheel ? host.data1 & 0x7F : host.data1 & 0xFF));
  QV_FUZZ_CHECK(back.data2 == (wheel ? host.data2 & 0x7F : oneByte ? 0 : host.data2 & 0xFF));
  if (host.status == 0x90) {
    QV_FUZZ_CHECK(back.duration == host.duration && back.releaseVelocity == (host.releaseVelocity & 0xFF));
  } else {
    QV_FUZZ_CHECK(back.duration == 0 && back.releaseVelocity == 0);
  }
}

// Any MFX event, with the running status before it.
void CheckToHost(const mfx::MfxEvent& e, uint8_t runningStatus) {
  // A copy, so that the value from before the call is still there to compare with.
  uint8_t running = runningStatus;
  HostEventFields f;
  const HostForm form = pontavo::PlanHostEvent(e, &running, &f);
  const int32_t type = e.type;
  if (type == mfx::MfxSysex) {
    // Only the time and channel are compared, because the fields do not carry the message's bytes.
    QV_FUZZ_CHECK(form == HostForm::Sysex && running == runningStatus);
    QV_FUZZ_CHECK(f.time == e.time && f.channel == e.channel);
    return;
  }
  if (type == mfx::MfxShortMessage) {
    const uint8_t status = e.shortMessage.shortStatus;
    if (status >= 0x80) {
      QV_FUZZ_CHECK(form == HostForm::Created && running == status);
      QV_FUZZ_CHECK(f.status == status && f.data1 == e.shortMessage.shortData1 && f.data2 == e.shortMessage.shortData2);
    } else if (runningStatus == 0) {
      QV_FUZZ_CHECK(form == HostForm::None && running == 0);  // data bytes before any status byte
      return;
    } else {
      // Without a status byte the bytes move up by one place: after 0x92, the event 62, 80, 0
      // means status 0x92 with data 62 and 80, and its third byte is not used.
      QV_FUZZ_CHECK(form == HostForm::Created && running == runningStatus);
      QV_FUZZ_CHECK(f.status == runningStatus && f.data1 == status && f.data2 == e.shortMessage.shortData1);
    }
    QV_FUZZ_CHECK(f.time == e.time && f.channel == e.channel);
    return;
  }
  if (type < mfx::MfxNote || type > mfx::MfxWheel) {
    QV_FUZZ_CHECK(form == HostForm::None && running == runningStatus);
    return;
  }
  QV_FUZZ_CHECK(form == HostForm::Created && running == runningStatus);
  QV_FUZZ_CHECK(f.status == kKinds[type] && f.time == e.time && f.channel == e.channel);
  QV_FUZZ_CHECK(f.data1 >= 0 && f.data1 <= 0xFF && f.data2 >= 0 && f.data2 <= 0xFF);
  if (type == mfx::MfxWheel) {
    // Holds for bends outside the MFX range as well; only the round trip below is limited to -8192
    // to 8191.
    QV_FUZZ_CHECK(f.data1 <= 0x7F && f.data2 <= 0x7F);
    // A bend the MFX range holds comes back as itself.
    const int32_t bend = e.wheel.bend;
    if (bend < -8192 || bend > 8191) return;
    HostEventFields wheel = f;
    mfx::MfxEvent again;
    QV_FUZZ_CHECK(pontavo::MfxEventFromHostFields(wheel, &again) && again.wheel.bend == bend);
  }
}

// A sequence of short messages through one running status.
void CheckRunningStatus(const Bytes& messages, uint8_t start) {
  // The expected value is tracked separately from the one the mapping changes, so an error in one
  // message shows at once and not only at the end of the sequence.
  uint8_t running = start, expected = start;
  // Takes whole groups of three, at most 32 of them, and ignores one or two bytes left at the end.
  for (size_t i = 0; i + 2 < messages.size() && i < 96; i += 3) {
    mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxShortMessage, int32_t(i), 0);
    e.shortMessage.shortStatus = messages[i];
    e.shortMessage.shortData1 = messages[i + 1];
    e.shortMessage.shortData2 = messages[i + 2];
    HostEventFields f;
    const HostForm form = pontavo::PlanHostEvent(e, &running, &f);
    // From 0x92, the first bytes 61, 0x80, 61 give the statuses 0x92, 0x80 and 0x80. Starting from
    // 0, no message is made until a byte of 0x80 or more arrives.
    if (messages[i] >= 0x80) expected = messages[i];
    QV_FUZZ_CHECK(running == expected);
    QV_FUZZ_CHECK(form == (expected == 0 ? HostForm::None : HostForm::Created));
    if (form == HostForm::Created) QV_FUZZ_CHECK(f.status == expected);
  }
}

void CheckLiveInput(const HostEventFields& host, const mfx::MfxDataItem& item) {
  const mfx::MfxDataItem made = pontavo::DataItemFromHostFields(host);
  const bool channel = host.status >= 0x80 && host.status <= 0xEF;
  // The channel is merged into the low bits only for 0x80 to 0xEF: 0x90 with channel 3 gives 0x93,
  // while 0xF8 stays as it is whatever the channel.
  const uint32_t status = (uint32_t(host.status) & 0xFF) | (channel ? uint32_t(host.channel) & 0x0F : 0);
  QV_FUZZ_CHECK(made.time == host.time && (made.message >> 24) == 0);
  QV_FUZZ_CHECK((made.message & 0xFF) == status && ((made.message >> 8) & 0xFF) == (uint32_t(host.data1) & 0xFF) &&
                ((made.message >> 16) & 0xFF) == (uint32_t(host.data2) & 0xFF));

  // Starts as true, so a mapping that leaves it unwritten for a status such as 0xF8 fails the
  // check.
  bool setsChannel = true;
  const HostEventFields fields = pontavo::HostFieldsFromDataItem(item, &setsChannel);
  // The item packs its bytes from the lowest up: 0x00643C93 holds status 0x93, then 60, then 100.
  const int32_t itemStatus = int32_t(item.message & 0xFF);
  QV_FUZZ_CHECK(fields.time == item.time && fields.status == itemStatus);
  QV_FUZZ_CHECK(setsChannel == (itemStatus >= 0x80 && itemStatus <= 0xEF));
  QV_FUZZ_CHECK(fields.channel == (setsChannel ? itemStatus & 0x0F : 0));
  QV_FUZZ_CHECK(fields.data1 == int32_t((item.message >> 8) & 0xFF) &&
                fields.data2 == int32_t((item.message >> 16) & 0xFF));
  // And the item comes back from the fields it gave, all but its top byte.
  const mfx::MfxDataItem again = pontavo::DataItemFromHostFields(fields);
  // The status given back still has its channel in the low bits, so merging the same channel in
  // again changes nothing: 0x93 with channel 3 stays 0x93.
  QV_FUZZ_CHECK(again.time == item.time && again.message == (item.message & 0xFFFFFF));
}

// Lays out a seed as the entry point reads it: the fixed case first, then the message bytes, which
// may be empty.
Bytes Case(HostEventFields host, const mfx::MfxEvent& event, mfx::MfxDataItem item, uint8_t runningStatus,
           const Bytes& messages = {}) {
  qvfuzz::SeedWriter seed;
  seed.Put(MappingCase{host, event, item, runningStatus});
  seed.Write(messages.data(), messages.size());
  return seed.bytes();
}

HostEventFields Fields(int32_t status, int32_t data1, int32_t data2, int32_t duration = 0, int32_t channel = 3) {
  HostEventFields f;
  f.status = status, f.data1 = data1, f.data2 = data2, f.duration = duration, f.time = 480, f.channel = channel;
  f.releaseVelocity = status == 0x90 ? 64 : 0;
  return f;
}

mfx::MfxEvent Short(uint8_t status, uint8_t data1, uint8_t data2) {
  mfx::MfxEvent e = qvtest::HostEvent(mfx::MfxShortMessage, 7, 0);
  e.shortMessage.shortStatus = status;
  e.shortMessage.shortData1 = data1;
  e.shortMessage.shortData2 = data2;
  return e;
}

}  // namespace

std::vector<Bytes> qvfuzz::Seeds() {
  using namespace qvtest;
  // The two wheel seeds sit at the ends of the bend range. The message bytes of the next seed
  // start from no status, set 0x92, reuse it for 62, 80 and then replace it with 0xC1; the seed
  // after that begins with data bytes under a status it was given.
  return {
      Case(Fields(0x90, 60, 100, 480), NoteEvent(10, 1, 60, 90, 480), {5, 0x00643C93}, 0),
      Case(Fields(0xE0, 0, 64), WheelEvent(20, 2, -8192), {6, 0x00403FE0}, 0x92),
      Case(Fields(0xE0, 127, 127), WheelEvent(20, 2, 8191), {6, 0x000000F8}, 0x92),
      Case(Fields(0xC0, 5, 9), Short(0x92, 60, 100), {0, 0x7F07B2}, 0, {0x92, 60, 100, 62, 80, 0, 0xC1, 4, 0}),
      Case(Fields(0xD0, 90, 0), Short(62, 80, 0), {-1, 0xFFFFFFFF}, 0x92, {61, 1, 2, 0x80, 60, 0, 61, 0, 0}),
      Case(Fields(0xF0, 1, 2), SysexEvent(3, 77), {0, 0}, 0x90),
      Case(Fields(0x80, 60, 0), HostEvent(9, 0, 0), {0, 0x80}, 0),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::FuzzInput in(data, size);
  auto c = in.Take<MappingCase>();
  // Half the statuses drawn are a channel kind, so that the mapping is reached.
  if (c.host.status & 1) c.host.status = kKinds[(uint32_t(c.host.status) >> 1) % 6];
  CheckFromHost(c.host);
  CheckToHost(c.event, c.runningStatus);
  // The rest is read after the fixed case has been taken, and both this check and CheckToHost
  // start from the same drawn running status, each with its own copy.
  CheckRunningStatus(in.Rest(), c.runningStatus);
  CheckLiveInput(c.host, c.item);
  return 0;
}
