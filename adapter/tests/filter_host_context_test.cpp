/*
 * Checks how FilterHostContext turns a plug-in host's interfaces into the ones an event filter
 * calls. A filter in a separate DLL is connected to the context, calls its slots and fills a
 * ContextReport, which the tests compare with the kit host's recognisable answers. HostOffer takes
 * interfaces away from that host to bring out the fixed answers. Two further tests call the
 * context directly, without the DLL. Most tests end by checking that the host's reference counts
 * are back where they started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "filter_host_context.h"
#include "mfx_event_builders.h"
#include "module_test_host.h"
#include "plugin_module.h"
#include "test_filter_probe.h"
#include "wine_paths.h"

namespace pontavo {
namespace {

using qvtest::ContextReport;
using qvtest::HostOffer;
using qvtest::TestModuleHost;

// Expected wherever a failing slot must leave its output alone. No host answer in these tests
// equals it, so a stray write would show.
constexpr int32_t kUnwritten = -77;

// Calls by table position rather than by method name. The object's first word points to its table,
// whose entries 0 to 2 belong to IUnknown, so 3 is the first slot of the interface's own. The
// caller's Fn must match the slot's signature and calling convention, as nothing checks the cast.
template <typename Fn, typename Itf>
Fn Slot(Itf* itf, int n) {
  return reinterpret_cast<Fn>((*reinterpret_cast<void***>(itf))[n]);
}

mfx::MfxEvent SentNote() {
  mfx::MfxEvent note = qvtest::NoteEvent(100, 2, 64, 90, 120);
  // Set apart because the builder is given no release velocity; 40 must come out at the host
  // unchanged.
  note.note.releaseVelocity = 40;
  return note;
}

// The test filter, a separate 32-bit DLL, connected to a context made over
// the kit's host; it calls the context's slots from its own module.
class ContextAnsweringAFilter : public ::testing::Test {
 protected:
  // An ASSERT that fails here leaves only this helper, not the test that called it, so probe and
  // filter may still be null afterwards.
  void Connect(HostOffer offer) {
    host = std::make_unique<TestModuleHost>(offer);
    // Words 20 and 21 are the ones the meter answer is made from; 4 and 4 come back as beatsPerBar
    // 4 and beatCode 2.
    host->meterWords[20] = 4;
    host->meterWords[21] = 4;
    ASSERT_TRUE(filterModule.loaded());
    ASSERT_EQ(filterModule.Create(qvtest::CLSID_TestMfxFilter, mfx::IID_IMfxEventFilter,
                                  reinterpret_cast<void**>(&filter)),
              S_OK);
    auto* context = new FilterHostContext(host->context());
    ASSERT_EQ(filter->Connect(context->identity()), S_OK);  // the context's reference goes with it
    ASSERT_EQ(filter->QueryInterface(qvtest::IID_ITestFilterProbe, reinterpret_cast<void**>(&probe)), S_OK);
  }

  ContextReport CallEverySlot() {
    // The 7s passed here show up in host answers such as 5007 and 8007, which proves that the
    // arguments arrived.
    const qvtest::ProbeArgs args{7, 5, 7, 4, SentNote()};
    ContextReport report{};
    EXPECT_EQ(probe->CallEveryContextSlot(&args, &report), S_OK);
    return report;
  }

  // The order matters: the probe is an interface of the filter and goes first, then Disconnect
  // makes the filter drop the context, and only then can the host's counts be back at their start.
  // The null checks cover a Connect that stopped early.
  void TearDown() override {
    if (probe) probe->Release();
    if (filter) {
      filter->Disconnect();
      filter->Release();
    }
    if (host) {
      EXPECT_TRUE(host->CountsAtStart());
    }
  }

  // Declared first and so destroyed last, after the host and the interface pointers.
  qvtest::PluginModule filterModule{qvtest::WindowsPath(QV_TEST_FILTER_DLL)};
  std::unique_ptr<TestModuleHost> host;
  mfx::IMfxEventFilter* filter = nullptr;
  qvtest::ITestFilterProbe* probe = nullptr;
};

TEST_F(ContextAnsweringAFilter, EverySlotReachesItsHostSlot) {
  Connect(HostOffer{});
  const ContextReport r = CallEverySlot();
  EXPECT_EQ(r.timeQuery, S_OK);
  EXPECT_EQ(r.timeSlot3, 5007);
  EXPECT_EQ(r.timeSlot4, 4007);
  EXPECT_EQ(r.ticksPerQuarter, 3000);
  EXPECT_EQ(r.timeSlot6, 8007);
  EXPECT_EQ(r.timeSlot7, 6000);
  EXPECT_EQ(r.timeSlot8, S_OK);
  // The two outputs differ by one, so swapped pointers would be noticed.
  EXPECT_EQ(r.timeSlot8First, 7007);
  EXPECT_EQ(r.timeSlot8Second, 7008);

  EXPECT_EQ(r.meterQuery, S_OK);
  EXPECT_EQ(r.toMeasureBeatTick, S_OK);  // the host's measure and beat 7 counted from 0
  // Measure and beat are counted from 1 on the filter's side, so the host's 7 becomes 8, while the
  // tick passes through unshifted.
  EXPECT_EQ(r.measure, 8);
  EXPECT_EQ(r.beat, 8);
  EXPECT_EQ(r.tick, 9007);
  EXPECT_EQ(r.fromMeasureBeatTick, 10000);
  EXPECT_EQ(host->measureBeatTickAsked, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(r.meterSlot5, 0);
  EXPECT_EQ(r.meterCount, 1);
  EXPECT_EQ(r.meterAt, S_OK);
  EXPECT_EQ(r.meterTime, 0);
  EXPECT_EQ(r.beatsPerBar, 4);
  EXPECT_EQ(r.beatCode, 2);
  // The output pointers of this slot are optional; leaving them out is no error.
  EXPECT_EQ(r.meterAtWithoutOuts, S_OK);

  EXPECT_EQ(r.valueQuery, S_OK);
  EXPECT_EQ(r.valueSlot3, 13007);
  EXPECT_EQ(r.valueSlot4, 11000);
  EXPECT_EQ(r.valueSlot5, S_OK);
  EXPECT_EQ(r.valueFirst, 12007);
  EXPECT_EQ(r.valueSecond, 12008);

  EXPECT_EQ(r.namesQuery, S_OK);
  const char* names[3] = {"7", "7", "CC "};  // slots 3, 4 and 5: kinds 0, 2 and 1
  for (int slot = 0; slot < 3; ++slot) {
    const qvtest::NameKindReport& n = r.names[slot];
    EXPECT_EQ(n.bankResult, S_OK);
    EXPECT_TRUE(n.bankMade);
    EXPECT_EQ(n.bankCount, 1);
    EXPECT_EQ(n.listResult, S_OK);
    EXPECT_TRUE(n.listMade);
    EXPECT_EQ(n.listCount, 128);
    // Both texts are cut to three characters and a terminator: "0..127" becomes "0..", and "CC 7"
    // becomes "CC ".
    EXPECT_STREQ(n.title, "0..");
    EXPECT_STREQ(n.name, names[slot]) << slot;
  }

  EXPECT_EQ(r.hostQueryQuery, S_OK);
  EXPECT_EQ(r.hostQuerySlot3, S_OK);
  // Read through the host's events interface; a host without that interface gives the fixed 200
  // instead.
  EXPECT_EQ(r.hostQueryValue, 28);
  EXPECT_EQ(r.hostQuerySlot4, 0);
  EXPECT_EQ(r.hostQuerySlot5, 0);

  EXPECT_EQ(r.directOutputQuery, S_OK);
  EXPECT_EQ(r.sendNow, S_OK);
  // Must hold before the element is indexed on the next line, hence ASSERT.
  ASSERT_EQ(host->emittedNow.size(), 1u);
  const qvtest::KitEvent& sent = host->event(host->emittedNow[0]);
  // The status carries no channel bits; channel 2 travels in its own field.
  EXPECT_EQ(sent.status, 0x90);
  EXPECT_EQ(sent.data1, 64);
  EXPECT_EQ(sent.data2, 90);
  EXPECT_EQ(sent.duration, 120);
  EXPECT_EQ(sent.time, 100);
  EXPECT_EQ(sent.channel, 2);
  EXPECT_EQ(sent.releaseVelocity, 40);
  // No event created for the send is left unaccounted for.
  EXPECT_TRUE(host->Outstanding().empty());

  for (HRESULT refused : {r.eventQueueQuery, r.eventQueue2Query, r.dataQueueQuery, r.bufferFactoryQuery})
    EXPECT_EQ(refused, E_NOINTERFACE);
  // A refused query must also null the caller's pointer, as COM requires.
  EXPECT_TRUE(r.refusedOutsNull);
}

TEST_F(ContextAnsweringAFilter, DisconnectReleasesTheHostInTheContextsOrder) {
  Connect(HostOffer{});
  CallEverySlot();
  // Drops releases recorded while the slots were called, so that only those of Disconnect are
  // compared.
  host->releaseOrder.clear();
  filter->Disconnect();
  EXPECT_TRUE(host->CountsAtStart());
  // The extension is listed twice because two references to it are let go, one before the host
  // context and one after it.
  EXPECT_EQ(host->releaseOrder, (std::vector<std::string>{"events", "eventsExt", "time", "context", "eventsExt"}));
}

// Slots that return a plain number fall back to 0, except valueSlot3 with -1. Slots that return an
// HRESULT give E_UNEXPECTED and leave their outputs unwritten.
TEST_F(ContextAnsweringAFilter, WithoutHostTimeTheFixedAnswers) {
  HostOffer offer;
  offer.time = false;
  Connect(offer);
  const ContextReport r = CallEverySlot();
  for (int32_t answer : {r.timeSlot3, r.timeSlot4, r.ticksPerQuarter, r.timeSlot6, r.timeSlot7}) EXPECT_EQ(answer, 0);
  EXPECT_EQ(r.timeSlot8, E_UNEXPECTED);
  EXPECT_EQ(r.timeSlot8First, kUnwritten);
  EXPECT_EQ(r.toMeasureBeatTick, E_UNEXPECTED);
  EXPECT_EQ(r.measure, kUnwritten);
  EXPECT_EQ(r.fromMeasureBeatTick, 0);
  EXPECT_EQ(r.meterCount, 1);
  EXPECT_EQ(r.valueSlot3, -1);
  EXPECT_EQ(r.valueSlot4, 0);
  EXPECT_EQ(r.valueSlot5, E_UNEXPECTED);
  EXPECT_EQ(r.valueFirst, kUnwritten);
  EXPECT_EQ(r.beatsPerBar, 4);  // the meter comes from the events interface
}

TEST_F(ContextAnsweringAFilter, HostTimeRefusalsBecomeUnexpected) {
  Connect(HostOffer{});
  // Here the time interface exists but its calls with outputs fail, and the filter sees the same
  // E_UNEXPECTED as if there were no interface.
  host->timeOutFails = true;
  const ContextReport r = CallEverySlot();
  EXPECT_EQ(r.timeSlot8, E_UNEXPECTED);
  EXPECT_EQ(r.timeSlot8First, kUnwritten);
  EXPECT_EQ(r.toMeasureBeatTick, E_UNEXPECTED);
  EXPECT_EQ(r.tick, kUnwritten);
  EXPECT_EQ(r.valueSlot5, E_UNEXPECTED);
  EXPECT_EQ(r.valueSecond, kUnwritten);
}

// Word 20 is passed on as it is and word 21 is halved: 4 gives 2, -2 gives -1, and 7 gives 3. In
// the last row the host writes nothing, so the 9s never arrive and both answers are 0.
TEST_F(ContextAnsweringAFilter, MeterWordsAreWidenedWithTheirSign) {
  Connect(HostOffer{});
  const struct {
    int16_t word20, word21;
    bool writes;
    int32_t beatsPerBar, beatCode;
  } rows[] = {{4, 4, true, 4, 2}, {3, -2, true, 3, -1}, {6, 7, true, 6, 3}, {9, 9, false, 0, 0}};
  for (const auto& row : rows) {
    host->meterWords[20] = row.word20;
    host->meterWords[21] = row.word21;
    host->meterWritesNothing = !row.writes;  // the record starts zero-filled
    const ContextReport r = CallEverySlot();
    EXPECT_EQ(r.meterAt, S_OK);
    EXPECT_EQ(r.meterTime, 0);
    EXPECT_EQ(r.beatsPerBar, row.beatsPerBar) << row.word20;
    EXPECT_EQ(r.beatCode, row.beatCode) << row.word21;
  }
}

// Direct output is refused as well, although the offer still includes the extension: it needs both
// interfaces.
TEST_F(ContextAnsweringAFilter, WithoutHostEventsNoMeterAndTheFixedHostValue) {
  HostOffer offer;
  offer.events = false;
  Connect(offer);
  const ContextReport r = CallEverySlot();
  EXPECT_EQ(r.meterAt, E_UNEXPECTED);
  EXPECT_EQ(r.meterTime, kUnwritten);
  EXPECT_EQ(r.beatsPerBar, kUnwritten);
  EXPECT_EQ(r.hostQuerySlot3, S_OK);
  EXPECT_EQ(r.hostQueryValue, 200);
  EXPECT_EQ(r.directOutputQuery, E_NOINTERFACE);
}

TEST_F(ContextAnsweringAFilter, WithoutTheExtensionNoDirectOutput) {
  HostOffer offer;
  offer.extension = false;
  Connect(offer);
  const ContextReport r = CallEverySlot();
  EXPECT_EQ(r.directOutputQuery, E_NOINTERFACE);
  // Still the host's own value, so this answer depends on the events interface and not on the
  // extension.
  EXPECT_EQ(r.hostQueryValue, 28);
  EXPECT_TRUE(host->emittedNow.empty());
}

// A context may be made over a null host. Its slots must then answer without touching any host
// interface.
TEST(FilterHostContext, WithoutAHostEverySlotHasItsFixedAnswer) {
  auto* context = new FilterHostContext(nullptr);
  mfx::IMfxTimeConverter* time = context;
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(mfx::IMfxTimeConverter*, int32_t)>(time, 3)(time, 7)), 0);
  EXPECT_EQ((Slot<int32_t(STDMETHODCALLTYPE*)(mfx::IMfxTimeConverter*)>(time, 5)(time)), 0);
  int32_t value = kUnwritten;
  mfx::IMfxHostQuery* query = context;
  EXPECT_EQ((Slot<HRESULT(STDMETHODCALLTYPE*)(mfx::IMfxHostQuery*, int32_t*)>(query, 3)(query, &value)), S_OK);
  EXPECT_EQ(value, 200);
  // Starts non-null so that the check for null proves the failed query wrote to it.
  void* out = &value;
  EXPECT_EQ(context->QueryInterface(mfx::IID_IMfxDirectOutput, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // The conversion reaches this table although QueryInterface refuses it, which shows that the
  // slot itself also copes with having no host.
  mfx::IMfxDirectOutput* direct = context;
  const mfx::MfxEvent note = SentNote();
  EXPECT_EQ((Slot<HRESULT(STDMETHODCALLTYPE*)(mfx::IMfxDirectOutput*, int32_t, const mfx::MfxEvent*)>(direct, 3)(
                direct, 0, &note)),
            E_UNEXPECTED);
  // Every table leads to the one count.
  mfx::IMfxMeterMap* meter = context;
  // The count starts at 1 for the creator, so AddRef gives 2. The two releases go through other
  // interfaces and bring it to 0, after which none of these pointers may be used.
  EXPECT_EQ(meter->AddRef(), 2u);
  EXPECT_EQ(query->Release(), 1u);
  EXPECT_EQ(time->Release(), 0u);
}

TEST(FilterHostContext, SendNowRefusesAnEventWithoutAHostForm) {
  TestModuleHost host;
  auto* context = new FilterHostContext(host.context());
  // Type 6 is one that PlanHostEvent has no host form for, so nothing may be emitted; the list
  // checked below holds the wheel event alone.
  const mfx::MfxEvent refused = qvtest::HostEvent(6, 0, 0);
  EXPECT_EQ(context->SendNow(0, &refused), E_UNEXPECTED);
  const mfx::MfxEvent wheel = qvtest::WheelEvent(3, 1, 8191);
  EXPECT_EQ(context->SendNow(0, &wheel), S_OK);
  ASSERT_EQ(host.emittedNow.size(), 1u);
  // 8191 + 8192 = 16383, which is 127 in the low seven bits and 127 in the high seven.
  EXPECT_EQ(host.event(host.emittedNow[0]).data1, 127);
  EXPECT_EQ(host.event(host.emittedNow[0]).data2, 127);
  EXPECT_TRUE(host.Outstanding().empty());
  // The context holds host references until its own last release, so the counts can be compared
  // only after this.
  context->Release();
  EXPECT_TRUE(host.CountsAtStart());
}

}  // namespace
}  // namespace pontavo
