/*
 * Checks the translation between host events and MFX events in both directions, using a test host
 * that records what it is given. The first test calls the host interfaces by raw table position,
 * which fixes the binary layout that the translator depends on. The others send notes,
 * system-exclusive data and live input through EventTranslator and compare each field. Events and
 * buffers made on the way have an owner, and the tests release them explicitly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "event_translator.h"
#include "host_identifiers.h"
#include "mfx_event_builders.h"
#include "module_test_host.h"
#include "sysex_buffer_factory.h"

namespace pontavo {
namespace {

using qvtest::KitEvent;
using qvtest::TestModuleHost;

// Calls slot n of an interface's table directly, as a host built by any
// other compiler would lay it out.
template <typename Fn, typename Itf>
Fn Slot(Itf* itf, int n) {
  // An interface pointer points at an object whose first word is the address of its function
  // table. Slots 0 to 2 belong to IUnknown, so an interface's own methods start at 3.
  return reinterpret_cast<Fn>((*reinterpret_cast<void***>(itf))[n]);
}

// The query adds a reference, which each caller gives back with events->Release().
IHostEventsExt* EventsOf(TestModuleHost& host) {
  IHostEventsExt* events = nullptr;
  EXPECT_EQ(host.context()->QueryInterface(AsIid(kIidHostEventsExt), reinterpret_cast<void**>(&events)), S_OK);
  return events;
}

TEST(HostInterfaceSlots, TheKitAnswersEachSlotByItsNumber) {
  TestModuleHost host;
  IHostEventsExt* events = EventsOf(host);
  using Make = HostEvent(STDMETHODCALLTYPE*)(IHostEventsExt*, int32_t, int32_t, int32_t, int32_t);
  using Get = int32_t(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent);
  using Set = void(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent, int32_t);
  // The numbers passed here and set below all differ, so a getter in the wrong slot returns a
  // value that does not match.
  const HostEvent e = Slot<Make>(events, 3)(events, 0x90, 60, 100, 240);
  Slot<Set>(events, 9)(events, e, 480);
  Slot<Set>(events, 15)(events, e, 3);
  Slot<Set>(events, 24)(events, e, 33);
  Slot<Set>(events, 11)(events, e, 0);
  Slot<Set>(events, 13)(events, e, 1);
  // Slot 10 reads back what slot 9 set, while slot 12 still returns the 240 given at creation.
  EXPECT_EQ(Slot<Get>(events, 10)(events, e), 480);
  EXPECT_EQ(Slot<Get>(events, 12)(events, e), 240);
  EXPECT_EQ(Slot<Get>(events, 16)(events, e), 3);
  EXPECT_EQ(Slot<Get>(events, 17)(events, e), 0x90);
  EXPECT_EQ(Slot<Get>(events, 19)(events, e), 60);
  EXPECT_EQ(Slot<Get>(events, 21)(events, e), 100);
  EXPECT_EQ(Slot<Get>(events, 23)(events, e), 33);
  EXPECT_EQ(host.event(e).markA, 0);
  EXPECT_EQ(host.event(e).markB, 1);
  host.hostValue = 77;
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(IHostEventsExt*)>(events, 28)(events)), 77);
  // One word near the end of the 22 is marked, which shows that the block is copied to the right
  // offset.
  host.meterWords[20] = 6;
  int16_t words[22] = {};
  Slot<HRESULT(STDMETHODCALLTYPE*)(IHostEventsExt*, int32_t, int16_t*)>(events, 30)(events, 0, words);
  EXPECT_EQ(words[20], 6);
  Slot<void(STDMETHODCALLTYPE*)(IHostEventsExt*, int32_t)>(events, 31)(events, 1);
  EXPECT_EQ(host.startCalls, std::vector<int32_t>{1});
  Slot<void(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent)>(events, 32)(events, e);
  EXPECT_EQ(host.emittedNow, std::vector<HostEvent>{e});
  const HostEvent s = host.HostOwnedSysex({0xF0, 0x01, 0xF7}, 0);
  EXPECT_EQ(Slot<Get>(events, 33)(events, s), 3);
  EXPECT_EQ((Slot<const uint8_t*(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent)>(events, 34)(events, s))[1], 0x01);
  const HostEvent copy = Slot<HostEvent(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent)>(events, 5)(events, s);
  Slot<void(STDMETHODCALLTYPE*)(IHostEventsExt*, HostEvent)>(events, 6)(events, copy);
  // The first event was handed on through slot 32, the system-exclusive one is the host's own and
  // its copy was just released, so nothing is left over.
  EXPECT_TRUE(host.Outstanding().empty());
  events->Release();

  pontavo::IHostTime* time = nullptr;
  ASSERT_EQ(host.context()->QueryInterface(AsIid(kIidHostTime), reinterpret_cast<void**>(&time)), S_OK);
  // The test host answers with slot number times 1000 plus the argument: slot 5 with 7 gives 5007,
  // slot 13 gives 13007.
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(pontavo::IHostTime*)>(time, 3)(time)), 3000);
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(pontavo::IHostTime*, int32_t)>(time, 5)(time, 7)), 5007);
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(pontavo::IHostTime*, int32_t)>(time, 13)(time, 7)), 13007);
  time->Release();
  EXPECT_TRUE(host.CountsAtStart());
}

TEST(EventTranslatorThroughTheKit, HostEventsBecomeMfxEvents) {
  TestModuleHost host;
  IHostEventsExt* events = EventsOf(host);
  EventTranslator translator(events);
  KitEvent note;
  note.status = 0x90, note.data1 = 60, note.data2 = 100, note.duration = 240, note.time = 480, note.channel = 0x109;
  note.releaseVelocity = 33;
  mfx::MfxEvent out;
  ASSERT_TRUE(translator.FromHostEvent(&out, host.HostOwnedEvent(note)));
  // 0x109 cut to 8 bits is 0x09, hence channel 9.
  mfx::MfxEvent expected = qvtest::NoteEvent(480, 9, 60, 100, 240);  // channel's low 8 bits
  expected.note.releaseVelocity = 33;
  EXPECT_TRUE(qvtest::SameEvent(out, expected));
  KitEvent off = note;
  // A separate note-off has no counterpart here, as an MFX note carries its own duration, so the
  // translator refuses it.
  off.status = 0x80;
  EXPECT_FALSE(translator.FromHostEvent(&out, host.HostOwnedEvent(off)));

  const HostEvent sysex = host.HostOwnedSysex({0xF0, 0x43, 0x10, 0xF7}, 96);
  ASSERT_TRUE(translator.FromHostEvent(&out, sysex));
  EXPECT_EQ(out.type, mfx::MfxSysex);
  EXPECT_EQ(out.time, 96);
  void* data = nullptr;
  int32_t size = 0;
  // The translator copied the bytes into a new factory buffer. Its handle travels in the event,
  // and whoever receives the event has to free it, as done below.
  ASSERT_EQ(SysexBufferFactory::Instance().GetPointer(out.sysex.buffer, &data, &size), S_OK);
  ASSERT_EQ(size, 4);
  EXPECT_EQ(std::memcmp(data, "\xF0\x43\x10\xF7", 4), 0);
  EXPECT_EQ(SysexBufferFactory::Instance().FreeBuffer(out.sysex.buffer), S_OK);
  EXPECT_FALSE(translator.FromHostEvent(&out, host.HostOwnedSysex({}, 0)));  // no data
  events->Release();
}

TEST(EventTranslatorThroughTheKit, SystemExclusiveNeedsTheExtension) {
  qvtest::HostOffer offer;
  offer.extension = false;
  TestModuleHost host(offer);
  IHostEvents* events = nullptr;
  // Without the extension only the basic events interface can be had, and it is what the
  // translator is built on here.
  ASSERT_EQ(host.context()->QueryInterface(AsIid(kIidHostEvents), reinterpret_cast<void**>(&events)), S_OK);
  {
    // The inner block ends the translator before the counts are compared, so any reference it
    // holds is back by then.
    EventTranslator translator(events);
    mfx::MfxEvent out;
    EXPECT_FALSE(translator.FromHostEvent(&out, host.HostOwnedSysex({0xF0, 0xF7}, 0)));
  }
  events->Release();
  EXPECT_TRUE(host.CountsAtStart());
}

TEST(EventTranslatorThroughTheKit, MfxEventsBecomeHostEvents) {
  TestModuleHost host;
  IHostEventsExt* events = EventsOf(host);
  EventTranslator translator(events);
  mfx::MfxEvent note = qvtest::NoteEvent(480, 9, 60, 100, 240);
  note.note.releaseVelocity = 33;
  // Room for several host events, since one MFX event may be answered with more than one; a note
  // yields just one.
  HostEvent made[4] = {};
  int32_t count = 0;
  ASSERT_TRUE(translator.ToHostEvents(note, made, &count));
  EXPECT_EQ(count, 1);
  const KitEvent& e = host.event(made[0]);
  EXPECT_EQ(e.status, 0x90);
  EXPECT_EQ(e.data1, 60);
  EXPECT_EQ(e.data2, 100);
  EXPECT_EQ(e.duration, 240);
  EXPECT_EQ(e.time, 480);
  EXPECT_EQ(e.channel, 9);
  EXPECT_EQ(e.releaseVelocity, 33);

  mfx::MfxBufferHandle buffer = 0;
  ASSERT_EQ(SysexBufferFactory::Instance().Create(3, &buffer), S_OK);
  void* data = nullptr;
  int32_t size = 0;
  SysexBufferFactory::Instance().GetPointer(buffer, &data, &size);
  std::memcpy(data, "\xF0\x11\xF7", 3);
  ASSERT_TRUE(translator.ToHostEvents(qvtest::SysexEvent(12, buffer), made, &count));
  EXPECT_EQ(host.event(made[0]).sysex, (std::vector<uint8_t>{0xF0, 0x11, 0xF7}));
  EXPECT_EQ(host.event(made[0]).time, 12);
  // Still S_OK: translating reads the buffer but leaves it with its owner.
  EXPECT_EQ(SysexBufferFactory::Instance().FreeBuffer(buffer), S_OK);
  // The event still carries the old handle, but the factory no longer knows it, so there is no
  // data to translate.
  EXPECT_FALSE(translator.ToHostEvents(qvtest::SysexEvent(12, buffer), made, &count));  // freed
  // The events made above were never sent to the host, so the test must release them itself.
  for (HostEvent h : host.Outstanding()) events->ReleaseEvent(h);
  events->Release();
}

TEST(EventTranslatorThroughTheKit, LiveInputRoundTrip) {
  TestModuleHost host;
  IHostEventsExt* events = EventsOf(host);
  EventTranslator translator(events);
  KitEvent live;
  live.status = 0x90, live.channel = 3, live.data1 = 60, live.data2 = 100, live.time = 5, live.live = true;
  mfx::MfxDataItem item{};
  translator.DataItemFromHostEvent(&item, host.HostOwnedEvent(live));
  // Status 0x90 with channel 3 gives 0x93 in the low byte, 60 is 0x3C in the next and 100 is 0x64
  // in the third.
  EXPECT_EQ(item.message, 0x00643C93u);
  EXPECT_EQ(item.time, 5);
  const HostEvent back = translator.HostEventFromDataItem(item);
  EXPECT_EQ(host.event(back).status, 0x93);  // created with the MIDI status byte, then given its channel
  EXPECT_EQ(host.event(back).data1, 60);
  EXPECT_EQ(host.event(back).data2, 100);
  EXPECT_EQ(host.event(back).channel, 3);
  EXPECT_EQ(host.event(back).time, 5);
  // The event built from the data item belongs to the caller, unlike the host-owned one that was
  // translated first.
  events->ReleaseEvent(back);
  events->Release();
}

}  // namespace
}  // namespace pontavo
