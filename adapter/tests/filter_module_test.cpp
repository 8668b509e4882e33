/*
 * Drives filter modules through IMidiModule against a test host and checks two records: the calls
 * the filter logged, read through Calls(), and what the host was given, such as its passed and
 * emitted events. A module is created, opened on the host's context, fed through ReceiveEvent and
 * drained by ProcessSpan, then closed and released, and a final count of 0 shows that no reference
 * is left. The filter's behaviour is steered through settings(), which must be set before the call
 * they are meant for and put back before a later call that should run normally.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "message_box_catcher.h"
#include "pontavo_fixture.h"
#include "wine_paths.h"

namespace pontavo {
namespace {

using qvtest::FaultKind;
using qvtest::FaultSite;
using qvtest::KitEvent;
using Lines = std::vector<std::string>;

// The channel travels in its own field and the status stays 0x90; the two are joined into 0x93
// only where the event goes through the filter as live input.
KitEvent Note(int32_t time, int32_t key, bool live = false) {
  KitEvent e;
  e.status = 0x90, e.data1 = key, e.data2 = 100, e.duration = 10, e.time = time, e.channel = 3, e.live = live;
  return e;
}

// The filters are registered before the library is loaded. If loading fails, the ASSERT ends SetUp
// and the test body does not run.
class FilterModule : public PontavoTest {
 protected:
  void SetUp() override {
    PontavoTest::SetUp();
    RegisterFilter(qvtest::CLSID_TestMfxFilter);
    RegisterFilter(qvtest::CLSID_TestFilterNoPages);
    RegisterFilter(qvtest::CLSID_TestFilterConnectRefuses);
    RegisterFilter(qvtest::CLSID_TestFilterReleaseFaults);
    RegisterFilter(qvtest::CLSID_TestFilterDirectOutput);
    ASSERT_TRUE(Load());
  }

  // The log is cleared after opening, so a test that starts here sees only the calls it causes
  // itself. Tests that look at the calls made by Open use CreateModule instead.
  IMidiModule* Opened() {
    IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
    ClearCalls();
    return module;
  }

  // Only for a module that nothing else refers to: the release here must be the last one.
  void CloseAndRelease(IMidiModule* module) {
    EXPECT_EQ(module->Close(), S_OK);
    EXPECT_EQ(module->Release(), 0u);
  }

  // Covers everything emitted since the host's list was last cleared, so after a second span the
  // keys of the first are still in front.
  std::vector<int32_t> EmittedKeys() const {
    std::vector<int32_t> keys;
    for (HostEvent e : host->emitted) keys.push_back(host->event(e).data1);
    return keys;
  }
};

TEST_F(FilterModule, PendingEventsWaitInTimeOrderForTheSpanThatCoversThem) {
  IMidiModule* module = Opened();
  // The times go with keys 60, 61, 62 and 63 in this order, so key 61 is the earliest and 62 and
  // 63 share time 20.
  const int32_t times[4] = {30, 10, 20, 20};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(module->ReceiveEvent(host->HostOwnedEvent(Note(times[i], 60 + i))), S_OK);
  EXPECT_TRUE(host->passed.empty());
  // The end of a span is not part of it: 0 to 20 takes only the event at 10, and the two at 20
  // wait for the span that starts there.
  EXPECT_EQ(module->ProcessSpan(0, 20, 0), S_OK);
  EXPECT_EQ(Calls(), Lines{"OnEvents(0,20) 10"});
  EXPECT_EQ(EmittedKeys(), (std::vector<int32_t>{61}));
  EXPECT_EQ(module->ProcessSpan(20, 31, 0), S_OK);
  EXPECT_EQ(Calls(), (Lines{"OnEvents(0,20) 10", "OnEvents(20,31) 20 20 30"}));
  EXPECT_EQ(EmittedKeys(), (std::vector<int32_t>{61, 62, 63, 60}));  // the two at 20 in arrival order
  const KitEvent& emitted = host->event(host->emitted[0]);
  EXPECT_EQ(emitted.time, 10);
  EXPECT_EQ(emitted.channel, 3);
  EXPECT_EQ(emitted.duration, 10);
  CloseAndRelease(module);
}

// The host's copy of an event it does not know fails: the none handle it
// gives is not kept, so it cannot end the next span's drain before the rest.
TEST_F(FilterModule, AFailedHostCopyHoldsNoLaterEventBack) {
  IMidiModule* module = Opened();
  const HostEvent unknown = 0x7FFF0000;
  ASSERT_FALSE(host->Known(unknown));
  // The failed copy is not reported to the caller: the result is S_OK all the same.
  EXPECT_EQ(module->ReceiveEvent(unknown), S_OK);
  EXPECT_EQ(module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60))), S_OK);
  EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
  EXPECT_EQ(Calls(), Lines{"OnEvents(0,10) 5"});
  EXPECT_EQ(EmittedKeys(), std::vector<int32_t>{60});
  CloseAndRelease(module);
}

// Busy blocks of the process heap that begin with a live buffer's magic.
int LiveSysexBuffers() {
  // Counts over the whole process heap, so a caller can only compare two counts and cannot tell
  // whose buffers they are.
  int live = 0;
  HANDLE heap = GetProcessHeap();
  // HeapWalk needs the heap to stay unchanged between its steps, and the lock keeps other threads
  // from allocating or freeing meanwhile.
  HeapLock(heap);
  // A zeroed entry makes HeapWalk start at the first block. The size test in the loop comes before
  // the compare, so that no block is read past its end.
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry))
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && entry.cbData >= 8 && std::memcmp(entry.lpData, "MfxB", 4) == 0)
      ++live;
  HeapUnlock(heap);
  return live;
}

// Two modules echo system-exclusive events on two threads, so that one
// module's queues free while the other's make buffers, whose blocks the
// heap hands out again at once. Each buffer is freed once, by the queue
// that held it first: every echo reaches the host whole, and none is left.
TEST_F(FilterModule, EchoedSysexOnTwoThreadsIsFreedOnceEach) {
  // Taken as a baseline, since the heap may already hold blocks that begin with these four bytes.
  const int before = LiveSysexBuffers();
  // A planted block proves that the walk can find such blocks at all. Without it, a walk that saw
  // nothing would give equal counts at the end and hide a leak.
  uint8_t* lookalike = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, 16));
  std::memcpy(lookalike, "MfxB", 4);
  const int seen = LiveSysexBuffers();
  HeapFree(GetProcessHeap(), 0, lookalike);
  ASSERT_EQ(seen, before + 1) << "the heap walk does not see blocks like the buffers'";

  constexpr int kSpans = 1500, kPerSpan = 3;
  // Each lane has its own host and module, and its thread touches no other lane, so the counters
  // need no lock and are read after the joins.
  struct Lane {
    std::unique_ptr<qvtest::TestModuleHost> host = std::make_unique<qvtest::TestModuleHost>();
    IMidiModule* module = nullptr;
    int wrong = 0;
  } lanes[2];
  for (Lane& lane : lanes) {
    lane.module = CreateModule(qvtest::CLSID_TestMfxFilter);
    ASSERT_EQ(lane.module->Open(lane.host->context()), S_OK);
  }
  auto run = [](Lane& lane, uint8_t name) {
    for (int span = 0; span < kSpans; ++span) {
      std::vector<std::vector<uint8_t>> sent;
      for (int k = 0; k < kPerSpan; ++k) {
        // The bytes make each message unique: the lane's name, the span in two 7-bit parts and the
        // index. Span 200 is written as 0x48 and 1. A buffer freed too early and handed to the
        // other lane would therefore show up as a mismatch.
        sent.push_back({0xF0, name, uint8_t(span & 0x7F), uint8_t(span >> 7), uint8_t(k), 0xF7});
        // The times fall inside the span processed next: span 2 sends at 20, 21 and 22 and then
        // processes 20 to 30.
        lane.module->ReceiveEvent(lane.host->HostOwnedSysex(sent.back(), span * 10 + k));
      }
      // The host's list keeps growing through the run, so this span's echoes start at the size it
      // had before.
      const size_t emitted = lane.host->emitted.size();
      lane.module->ProcessSpan(span * 10, span * 10 + 10, 0);
      // With a wrong count the entries read below might not exist, so the span is counted as one
      // error and skipped.
      if (lane.host->emitted.size() != emitted + kPerSpan) {
        ++lane.wrong;
        continue;
      }
      for (int k = 0; k < kPerSpan; ++k)
        if (lane.host->event(lane.host->emitted[emitted + size_t(k)]).sysex != sent[size_t(k)]) ++lane.wrong;
    }
  };
  // std::thread copies its arguments, so the lanes go in by std::ref; the counts would otherwise
  // not reach the lanes checked below.
  std::thread first(run, std::ref(lanes[0]), uint8_t(1)), second(run, std::ref(lanes[1]), uint8_t(2));
  first.join();
  second.join();
  for (Lane& lane : lanes) {
    EXPECT_EQ(lane.wrong, 0);
    EXPECT_EQ(lane.host->emitted.size(), size_t(kSpans * kPerSpan));
    CloseAndRelease(lane.module);
    EXPECT_TRUE(lane.host->Outstanding().empty());
    EXPECT_TRUE(lane.host->badReleases.empty());
    EXPECT_TRUE(lane.host->CountsAtStart());
  }
  // Compared only after both modules are released, because a module may hold buffers until then.
  EXPECT_EQ(LiveSysexBuffers(), before);
}

TEST_F(FilterModule, ASetFlagCallsOnlyOnInputAndLeavesThePendingEvents) {
  IMidiModule* module = Opened();
  module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60)));
  settings().inputMode = qvtest::InputMode::Two;
  // A nonzero last argument leads to OnInput in place of OnEvents. The note at 5 lies within this
  // span but stays queued, and the same span with 0 then emits it.
  EXPECT_EQ(module->ProcessSpan(0, 100, 0x101), S_OK);
  EXPECT_EQ(Calls(), Lines{"OnInput 0"});
  ASSERT_EQ(host->passed.size(), 2u);
  EXPECT_EQ(host->event(host->passed[0]).markB, 1);
  // The mark is -1 for events made in this call, where no received event stands behind them; those
  // made from live input in the next test carry 0.
  EXPECT_EQ(host->event(host->passed[0]).markA, -1);
  EXPECT_EQ(module->ProcessSpan(0, 100, 0), S_OK);
  EXPECT_EQ(EmittedKeys(), (std::vector<int32_t>{60}));
  CloseAndRelease(module);
}

// Each row sets what the filter does with one live event and says how many events the host must be
// passed, and whether the first is the very one it sent.
TEST_F(FilterModule, LiveInputIsPassedReplacedOrDropped) {
  const struct {
    qvtest::InputMode mode;
    FaultSite fault;
    FaultKind kind;
    int passed;
    bool theReceivedOne;
  } rows[] = {
      {qvtest::InputMode::Pass, FaultSite::None, FaultKind::AccessViolation, 1, false},
      {qvtest::InputMode::Empty, FaultSite::None, FaultKind::AccessViolation, 1, true},
      {qvtest::InputMode::Two, FaultSite::None, FaultKind::AccessViolation, 2, false},
      {qvtest::InputMode::Fail, FaultSite::None, FaultKind::AccessViolation, 0, false},
      {qvtest::InputMode::Pass, FaultSite::OnInput, FaultKind::AccessViolation, 0, false},
      {qvtest::InputMode::Pass, FaultSite::OnInput, FaultKind::ForeignThrow, 0, false},
  };
  IMidiModule* module = Opened();
  for (const auto& row : rows) {
    settings().inputMode = row.mode;
    settings().faultSite = row.fault;
    settings().faultKind = row.kind;
    // Cleared for each row, so that the count is this row's own.
    host->passed.clear();
    // The live flag sends the event through the filter within ReceiveEvent itself; no ProcessSpan
    // is called in this test.
    const HostEvent live = host->HostOwnedEvent(Note(7, 60, true));
    EXPECT_EQ(module->ReceiveEvent(live), S_OK);
    // Must be an ASSERT, because passed[0] is read below when the row expects an event.
    ASSERT_EQ(int(host->passed.size()), row.passed) << int(row.mode) << " " << int(row.fault);
    if (row.passed == 0) continue;
    // When the filter gives nothing back but succeeds, the host's own handle is passed on. When it
    // fails or faults, nothing is passed, although ReceiveEvent still returns S_OK.
    EXPECT_EQ(host->passed[0] == live, row.theReceivedOne);
    if (row.theReceivedOne) continue;
    const KitEvent& made = host->event(host->passed[0]);
    EXPECT_EQ(made.markB, 1);
    EXPECT_EQ(made.markA, 0);
    if (row.mode == qvtest::InputMode::Pass) {
      EXPECT_EQ(made.status, 0x93);  // the item's status byte, and its channel set
      EXPECT_EQ(made.channel, 3);
      EXPECT_EQ(made.data1, 60);
    }
  }
  // The last rows leave a fault switched on, so it is turned off before the module is closed.
  settings().faultSite = FaultSite::None;
  CloseAndRelease(module);
}

TEST_F(FilterModule, TransportBecomesLoopStopAndStart) {
  IMidiModule* module = Opened();
  // A start and a length become a start and an end, 480 + 960 = 1440. RestartAt has no length and
  // gives 0 as the end.
  EXPECT_EQ(module->RestartRange(480, 960), S_OK);
  EXPECT_EQ(module->RestartAt(480), S_OK);
  EXPECT_EQ(module->TransportStop(7), S_OK);
  EXPECT_EQ(module->TransportStart(5), S_OK);
  EXPECT_EQ(module->RestartRange(INT32_MAX - 10, 20), S_OK);  // a loop past the last time ends at it
  EXPECT_EQ(Calls(), (Lines{"OnLoop(480,1440)", "OnLoop(480,0)", "OnStop(7)", "OnStart(5)",
                            "OnLoop(2147483637,2147483647)"}));
  EXPECT_EQ(host->emitted.size(), 5u);  // each call's one event
  CloseAndRelease(module);
}

TEST_F(FilterModule, EachGuardedSiteFaultingOfEitherKind) {
  // Each kind of fault gets a module of its own, since every round ends by closing and releasing
  // it.
  for (FaultKind kind : {FaultKind::AccessViolation, FaultKind::ForeignThrow}) {
    IMidiModule* module = Opened();
    settings().faultKind = kind;
    // A transport call that faults after adding its event still emits it.
    for (FaultSite site : {FaultSite::OnLoop, FaultSite::OnStop, FaultSite::OnStart}) {
      settings().faultSite = site;
      // Cleared before each call, so the one event counted is the one added by the call that
      // faulted.
      host->emitted.clear();
      EXPECT_EQ(site == FaultSite::OnLoop ? module->RestartAt(1) : site == FaultSite::OnStop ? module->TransportStop(1)
                                                                                           : module->TransportStart(1),
                S_OK);
      EXPECT_EQ(host->emitted.size(), 1u) << int(site);
    }
    // Unlike the transport calls, a faulting OnEvents emits nothing, yet ProcessSpan still reports
    // S_OK.
    settings().faultSite = FaultSite::OnEvents;
    host->emitted.clear();
    module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60)));
    EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
    EXPECT_TRUE(host->emitted.empty());
    // A fault while disconnecting does not make Close fail, and the release after it must still
    // reach 0.
    settings().faultSite = FaultSite::Disconnect;
    EXPECT_EQ(module->Close(), S_OK);
    settings().faultSite = FaultSite::None;
    EXPECT_EQ(module->Release(), 0u);
  }
  // A filter whose final release faults still lets the module go.
  IMidiModule* faulting = OpenModule(qvtest::CLSID_TestFilterReleaseFaults);
  EXPECT_EQ(faulting->Close(), S_OK);
  EXPECT_EQ(faulting->Release(), 0u);
  control->Log()->count = 0;
}

TEST_F(FilterModule, AFailedSpanConsumesItsEventsWithoutOutput) {
  IMidiModule* module = Opened();
  module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60)));
  // S_FALSE is a success code by COM's rules, but the module drops the output for it. The second
  // span lists no times after its bounds, which shows that the event was used up by the first.
  settings().eventsResult = S_FALSE;
  EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
  EXPECT_TRUE(host->emitted.empty());
  settings().eventsResult = S_OK;
  EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
  EXPECT_EQ(Calls(), (Lines{"OnEvents(0,10) 5", "OnEvents(0,10)"}));
  CloseAndRelease(module);
}

TEST_F(FilterModule, OpenConnectsAndHoldsTheHostUntilClose) {
  IMidiModule* module = CreateModule(qvtest::CLSID_TestMfxFilter);
  EXPECT_EQ(module->Open(host->context()), S_OK);
  EXPECT_EQ(host->startCalls, std::vector<int32_t>{1});
  // A count above 1 means that someone besides the host itself holds the object.
  for (const char* held : {"context", "events", "eventsExt", "extra"}) EXPECT_GT(host->refCount(held), 1) << held;
  // The odd starting value shows which entries GetFlags writes: the first keeps its -5, and the
  // second becomes 1 here and 0 for the filter without pages.
  int32_t flags[2] = {-5, -5};
  EXPECT_EQ(module->GetFlags(flags), S_OK);
  EXPECT_EQ(flags[0], -5);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(module->SetHostValue(9), S_OK);
  // Pending events stay pending across Close; release frees them.
  module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60)));
  EXPECT_EQ(module->Close(), S_OK);
  EXPECT_EQ(Calls().back(), "Disconnect");
  // The copy of the pending note may still be held at this point; after the release nothing may
  // be.
  EXPECT_TRUE(host->CountsAtStart() || host->Outstanding().size() == 1u);
  EXPECT_EQ(module->Release(), 0u);
  EXPECT_TRUE(host->Outstanding().empty());

  // This module is never opened: GetFlags answers without a host, and Release needs no Close
  // before it.
  IMidiModule* noPages = CreateModule(qvtest::CLSID_TestFilterNoPages);
  flags[1] = -5;
  EXPECT_EQ(noPages->GetFlags(flags), S_OK);
  EXPECT_EQ(flags[1], 0);
  EXPECT_EQ(noPages->Release(), 0u);
}

// The filter lets go of its context at Disconnect, which releases the
// context's own hold on the host (events, extension, time, context, then
// its translator's extension); then the module's own four go.
TEST_F(FilterModule, CloseReleasesEventsExtensionExtraAndContextInThisOrder) {
  IMidiModule* module = Opened();
  // Cleared here so that the list holds only what Close releases.
  host->releaseOrder.clear();
  EXPECT_EQ(module->Close(), S_OK);
  EXPECT_EQ(host->releaseOrder, (Lines{"events", "eventsExt", "time", "context", "eventsExt",  // the context's
                                       "events", "eventsExt", "extra", "context"}));
  EXPECT_TRUE(host->Outstanding().empty());
  EXPECT_EQ(module->Release(), 0u);
}

// Keeps the order of the calls it picks, so comparing the result with a list checks their order
// and number, while unrelated calls may come and go.
Lines DirectOutputCalls(const Lines& calls) {
  Lines picked;
  for (const std::string& call : calls)
    if (call.find("DirectOutput") != std::string::npos || call.find("SendNow") != std::string::npos ||
        call == "client released" || call == "Disconnect")
      picked.push_back(call);
  return picked;
}

TEST_F(FilterModule, OpenHandsADirectOutputClientTheContextsOutputOnce) {
  // Opened() would clear the log after opening, and the calls checked here are made during Open.
  IMidiModule* module = CreateModule(qvtest::CLSID_TestFilterDirectOutput);
  ClearCalls();
  ASSERT_EQ(module->Open(host->context()), S_OK);
  EXPECT_EQ(DirectOutputCalls(Calls()),
            (Lines{"QueryInterface(IMfxDirectOutputClient)", "SetDirectOutput(the context's)"}));
  // Makes the filter send from inside OnEvents. No event was received, so what the host gets comes
  // from the filter alone, at 40, the start of the span. It lands in emittedNow and not in
  // emitted.
  settings().sendNowInEvents = 1;
  ClearCalls();
  EXPECT_EQ(module->ProcessSpan(40, 50, 0), S_OK);
  EXPECT_EQ(DirectOutputCalls(Calls()), Lines{"SendNow 0x00000000"});
  ASSERT_EQ(host->emittedNow.size(), 1u);
  const KitEvent& sent = host->event(host->emittedNow[0]);
  EXPECT_EQ(sent.status, 0x90);
  EXPECT_EQ(sent.data1, 61);
  EXPECT_EQ(sent.data2, 99);
  EXPECT_EQ(sent.duration, 10);
  EXPECT_EQ(sent.time, 40);
  EXPECT_TRUE(host->emitted.empty());
  // The module let go of the client at Open: the filter's own hold is the last.
  ClearCalls();
  EXPECT_EQ(module->Close(), S_OK);
  EXPECT_EQ(DirectOutputCalls(Calls()), (Lines{"Disconnect", "client released"}));
  EXPECT_EQ(module->Release(), 0u);
}

TEST_F(FilterModule, WithoutTheEventsExtensionNoDirectOutputClientIsAskedFor) {
  qvtest::HostOffer offer;
  offer.extension = false;
  // The host is replaced before the module exists, so nothing still refers to the fixture's first
  // one.
  host = std::make_unique<qvtest::TestModuleHost>(offer);
  IMidiModule* module = CreateModule(qvtest::CLSID_TestFilterDirectOutput);
  ClearCalls();
  ASSERT_EQ(module->Open(host->context()), S_OK);
  // The filter is told to send as in the test before, but it was never given an output, so neither
  // a call nor an event may appear.
  settings().sendNowInEvents = 1;
  EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
  EXPECT_EQ(DirectOutputCalls(Calls()), Lines{});
  EXPECT_TRUE(host->emittedNow.empty());
  CloseAndRelease(module);
}

TEST_F(FilterModule, WithoutHostEventsNothingReachesTheFilter) {
  IMidiModule* module = CreateModule(qvtest::CLSID_TestMfxFilter);
  ClearCalls();
  // Before Open there is no host to copy the event, so receiving fails, while the span and
  // transport calls return S_OK without reaching the filter.
  EXPECT_EQ(module->ReceiveEvent(host->HostOwnedEvent(Note(5, 60))), E_UNEXPECTED);
  EXPECT_EQ(module->ProcessSpan(0, 10, 0), S_OK);
  EXPECT_EQ(module->ProcessSpan(0, 10, 1), S_OK);
  EXPECT_EQ(module->RestartAt(0), S_OK);
  EXPECT_EQ(module->TransportStart(0), S_OK);
  EXPECT_TRUE(Calls().empty());
  qvtest::HostOffer offer;
  offer.events = false;
  host = std::make_unique<qvtest::TestModuleHost>(offer);
  // Open succeeds without the host's events: the filter is connected and its page is built and
  // dropped again, but the TransportStop that follows adds no call.
  EXPECT_EQ(module->Open(host->context()), S_OK);
  EXPECT_EQ(module->TransportStop(0), S_OK);
  EXPECT_EQ(Calls(), (Lines{"Connect", "SetPageSite", "SetObjects(1)", "GetPageInfo", "SetObjects(0)",
                            "SetPageSite(none)", "page destroyed"}));
  EXPECT_EQ(module->Open(nullptr), E_INVALIDARG);  // the filter stays connected
  module->Close();
  EXPECT_EQ(module->Release(), 0u);
}

TEST_F(FilterModule, ARefusedOrFaultingConnectIsAlertedThroughTheHost) {
  IMidiModule* refusing = CreateModule(qvtest::CLSID_TestFilterConnectRefuses);
  EXPECT_EQ(refusing->Open(host->context()), E_FAIL);
  // An Open that failed leaves nothing to close, so the module is released directly.
  EXPECT_EQ(refusing->Release(), 0u);
  IMidiModule* module = CreateModule(qvtest::CLSID_TestMfxFilter);
  settings().faultSite = FaultSite::Connect;
  for (FaultKind kind : {FaultKind::AccessViolation, FaultKind::ForeignThrow}) {
    settings().faultKind = kind;
    EXPECT_EQ(module->Open(host->context()), E_FAIL);
  }
  settings().faultSite = FaultSite::None;
  // One alert from the refusing filter and one from each kind of fault make three.
  EXPECT_EQ(host->alerts, (Lines(3, "Could not connect to MFX Event Filter!")));
  EXPECT_EQ(module->Open(host->context()), S_OK);  // may be opened again
  module->Close();
  EXPECT_EQ(module->Release(), 0u);
}

TEST_F(FilterModule, WithoutTheHostsAlertTheBoxIsCaptionedWithTheLibrarysFileName) {
  // The fixture has loaded the library under its usual name; it is unloaded so that the modules
  // below come from the renamed copy, whose file name the caption must show.
  Unload();
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  const std::string copy = std::string(folder) + "pontavo_renamed.dll";
  ASSERT_TRUE(CopyFileA(qvtest::WindowsPath(QV_PONTAVO_DLL).c_str(), copy.c_str(), FALSE));
  ASSERT_TRUE(Load(copy));
  qvtest::HostOffer offer;
  // Takes the host's alert away, which leaves Open to show a message box itself.
  offer.services = false;
  host = std::make_unique<qvtest::TestModuleHost>(offer);
  IMidiModule* module = CreateModule(qvtest::CLSID_TestFilterConnectRefuses);
  {
    // Must exist before Open is called, so that the box is caught and the test does not wait for
    // someone to close it.
    qvtest::MessageBoxCatcher boxes;
    EXPECT_EQ(module->Open(host->context()), E_FAIL);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Could not connect to MFX Event Filter!");
    EXPECT_EQ(boxes.boxes()[0].caption, "pontavo_renamed.dll");
    EXPECT_EQ(boxes.boxes()[0].icon, UINT(MB_ICONWARNING));
  }
  // The order matters: the module's code lives in the library, so it is released before Unload,
  // and Windows does not delete a DLL that is still loaded.
  EXPECT_EQ(module->Release(), 0u);
  Unload();
  DeleteFileA(copy.c_str());
}

}  // namespace
}  // namespace pontavo
