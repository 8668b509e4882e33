/*
 * Runs the filter's event calls against in-memory host queues and checks the events that come out,
 * the result returned and the code left in LastErrorCode. PassEventsThrough is called directly
 * first, then reached through OnEvents on a fresh, bypassed filter. FilterProcessing connects a
 * filter and clears its bypass so that OnEvents builds an event list, and OnInput comes last.
 * LastErrorCode, the module directory and TheModuleOptions are shared by the process, so a value
 * set in one test can reach the next.
 */
#include <gtest/gtest.h>

#include "error_code.h"
#include "event_buffer.h"
#include "filter_fixture.h"
#include "mfx_test_host.h"
#include "module_paths.h"
#include "module_values.h"
#include "pass_events_through.h"
#include "scratch_folder.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;
using qvtest::SameEvent;
using qvtest::SysexEvent;
using qvtest::TestDataQueue;
using qvtest::TestEventQueue;
using qvtest::TestHostContext;
using qvtest::WheelEvent;

// The ASSERT leaves only this helper, not the calling test; it has to come first, because the loop
// indexes expected by the size of actual.
void ExpectSameEvents(const std::vector<mfx::MfxEvent>& actual, const std::vector<mfx::MfxEvent>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(SameEvent(actual[i], expected[i])) << "event " << i;
}

// The controller at time 0 follows a sysex at 10, so a copy that sorted by time would be caught.
// The last note's 70000 ticks exceed the 65535 an event record can hold, so a trip through records
// would shorten it.
std::vector<mfx::MfxEvent> MixedSpan() {
  mfx::MfxEvent patch = NoteEvent(30, 2, 0, 0, 0, 1);
  patch.type = mfx::MfxPatch;
  patch.patch.patch = 5;
  return {NoteEvent(0, 3, 60, 90, 480, 2), SysexEvent(10, 0x1234), ControllerEvent(0, 3, 7, 100),
          WheelEvent(20, 1, -100), patch, NoteEvent(40, 3, 62, 80, 70000)};
}

TEST(PassEventsThrough, CopiesEveryEventUnchangedInInputOrder) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  LastErrorCode = ErrorNone;
  PassEventsThrough(&in, &out, 0);
  ExpectSameEvents(out.events, in.events);
  EXPECT_EQ(LastErrorCode.load(), 0);
}

// The third argument is how many events the builder had read. Below it, events that do not enter
// the list are left out, here index 1; from it on everything is copied, so the patch at index 4
// still goes out.
TEST(PassEventsThrough, SkipsWhatTheBuilderAlreadySentOn) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  // The builder read four events and sent the sysex on; the patch was not read.
  PassEventsThrough(&in, &out, 4);
  const std::vector<mfx::MfxEvent>& e = in.events;
  ExpectSameEvents(out.events, {e[0], e[2], e[3], e[4], e[5]});
}

TEST(PassEventsThrough, SkipsTheEventsTheBuilderCouldNotRepresent) {
  TestEventQueue in, out;
  // A key of 0x80 and a channel above 15 went out as they were read.
  in.events = {NoteEvent(0, 0, 0x80, 90, 10), ControllerEvent(0, 16, 7, 1), NoteEvent(5, 1, 60, 90, 10)};
  PassEventsThrough(&in, &out, 3);
  ExpectSameEvents(out.events, {in.events[2]});
}

TEST(PassEventsThrough, AnInputThatCannotBeCountedGivesCode19AndNothing) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetCountAt = 1;
  PassEventsThrough(&in, &out, 0);
  EXPECT_EQ(LastErrorCode.load(), ErrorInternalMfx);
  EXPECT_TRUE(out.events.empty());
}

// The third read fails after two events are out. The copy stops there instead of skipping to the
// next event, and what was already added stays.
TEST(PassEventsThrough, AnEventThatCannotBeReadEndsTheCopyWithCode19) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetAtCall = 3;
  PassEventsThrough(&in, &out, 0);
  EXPECT_EQ(LastErrorCode.load(), ErrorInternalMfx);
  ExpectSameEvents(out.events, {in.events[0], in.events[1]});
}

TEST(FilterEvents, ABypassedFilterPassesTheSpanThrough) {
  TestFilter filter;
  ASSERT_EQ(filter->bypass, 1u);
  TestEventQueue in, out;
  in.events = MixedSpan();
  EXPECT_EQ(filter->OnEvents(0, 100, &in, &out), S_OK);
  ExpectSameEvents(out.events, in.events);
}

TEST(FilterEvents, AnEmptySpanGivesNothing) {
  TestFilter filter;
  TestEventQueue in, out;
  EXPECT_EQ(filter->OnEvents(0, 100, &in, &out), S_OK);
  EXPECT_TRUE(out.events.empty());
  EXPECT_EQ(in.getAtCalls, 0);
}

TEST(FilterEvents, AnInputThatCannotBeCountedFails) {
  TestFilter filter;
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetCountAt = 1;
  EXPECT_EQ(filter->OnEvents(0, 100, &in, &out), E_FAIL);
  EXPECT_TRUE(out.events.empty());
}

// Once events are being passed on, a failed read still returns S_OK and shows only in
// LastErrorCode, whereas a failed count, as in the test above, gives E_FAIL.
TEST(FilterEvents, AFailingReadWhilePassingIsRecordedNotReported) {
  TestFilter filter;
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetAtCall = 2;
  LastErrorCode = ErrorNone;
  EXPECT_EQ(filter->OnEvents(0, 100, &in, &out), S_OK);
  EXPECT_EQ(LastErrorCode.load(), ErrorInternalMfx);
  ExpectSameEvents(out.events, {in.events[0]});
}

TEST(FilterEvents, MissingQueuesAreRefused) {
  TestFilter filter;
  TestEventQueue queue;
  EXPECT_EQ(filter->OnEvents(0, 0, nullptr, &queue), E_POINTER);
  EXPECT_EQ(filter->OnEvents(0, 0, &queue, nullptr), E_POINTER);
  TestDataQueue data;
  EXPECT_EQ(filter->OnInput(nullptr, &data), E_POINTER);
  EXPECT_EQ(filter->OnInput(&data, nullptr), E_POINTER);
}

TEST(FilterEvents, TransportCallsAddNothing) {
  TestFilter filter;
  TestEventQueue out;
  EXPECT_EQ(filter->OnStart(0, &out), S_OK);
  EXPECT_EQ(filter->OnLoop(0, 480, &out), S_OK);
  EXPECT_EQ(filter->OnStop(960, &out), S_OK);
  EXPECT_EQ(out.addCalls, 0);
}

// A connected filter that processes: a module folder with one rule module,
// the bypass cleared as a Load or the page clears it.
class FilterProcessing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.CopyIn(QV_FAKE_RULE_DLL, "K0.DLL");
    SetModuleDirectory(folder.path());
    ASSERT_EQ(filter->Connect(static_cast<mfx::IMfxTimeConverter*>(&context)), S_OK);
    filter->bypass = 0;
  }
  // Disconnect has to happen here and not be left to the filter's release: members are destroyed
  // in reverse order, so context is gone before filter.
  void TearDown() override {
    filter->Disconnect();
    SetModuleDirectory("");
  }
  std::vector<mfx::MfxEvent> Process(const std::vector<mfx::MfxEvent>& events) {
    TestEventQueue in, out;
    in.events = events;
    EXPECT_EQ(filter->OnEvents(0, 0, &in, &out), S_OK);
    return out.events;
  }

  qvtest::ScratchFolder folder;
  TestFilter filter;
  TestHostContext context;
};

TEST_F(FilterProcessing, EachCallReadsTheHostsResolutionAndAMissingMeterLeavesTheMeter) {
  context.ticksPerQuarter = 0;
  context.meterCount = 0;
  // Differs from the filter's own meter, so a meter taken despite the count of 0 would show.
  context.beatsPerBar = 3;
  Process({NoteEvent(0, 0, 60, 90, 10)});
  EXPECT_EQ(filter->ticksPerQuarter, 0);
  EXPECT_EQ(filter->meter, 0x0204);
  EXPECT_EQ(context.meterAtCalls, 0);

  // The second call on the same filter must replace the values from the first, so they cannot be
  // read just once at Connect. Beats 3 and beat code 3 fill one byte each of 0x0303.
  context.ticksPerQuarter = 960;
  context.meterCount = 2;
  context.beatCode = 3;  // 3/8
  Process({NoteEvent(0, 0, 60, 90, 10)});
  EXPECT_EQ(filter->ticksPerQuarter, 960);
  EXPECT_EQ(filter->meter, 0x0303);
}

TEST_F(FilterProcessing, AnEmptyOrUncountableSpanReadsNothingAndLeavesTheErrorCode) {
  // A marker value: a call that reset or set the code would overwrite it. The 480 below works the
  // same way against the filter's 120.
  LastErrorCode = ErrorBadFileFormat;
  context.ticksPerQuarter = 480;
  TestEventQueue empty, out;
  EXPECT_EQ(filter->OnEvents(0, 0, &empty, &out), S_OK);
  TestEventQueue uncountable;
  uncountable.events = {NoteEvent(0, 0, 60, 90, 10)};
  uncountable.failGetCountAt = 1;
  EXPECT_EQ(filter->OnEvents(0, 0, &uncountable, &out), E_FAIL);
  EXPECT_TRUE(out.events.empty());
  EXPECT_EQ(LastErrorCode.load(), ErrorBadFileFormat);
  EXPECT_EQ(filter->ticksPerQuarter, 120);
  EXPECT_EQ(context.ticksCalls, 0);
}

TEST_F(FilterProcessing, TheCallsListStaysWithTheFilterUntilItIsReleased) {
  Process({NoteEvent(0, 0, 60, 90, 10), ControllerEvent(0, 0, 7, 1)});
  // Expression, pan, the controller, the note and the end record.
  EXPECT_NE(filter->events, nullptr);
  // eventsUsed counts bytes: five records of 8 bytes make 40, although only two events went in.
  EXPECT_EQ(filter->eventsUsed, 5 * 8);
  EXPECT_EQ(filter->eventsCapacity, kEventBufferStep);
  filter->Disconnect();
  EXPECT_EQ(filter->events, nullptr);
  EXPECT_EQ(filter->eventsUsed, 0);

  ASSERT_EQ(filter->Connect(static_cast<mfx::IMfxTimeConverter*>(&context)), S_OK);
  filter->bypass = 0;
  Process({NoteEvent(0, 0, 60, 90, 10)});
  EXPECT_NE(filter->events, nullptr);
  filter->InitFilterState();  // a reset lets go of it too
  EXPECT_EQ(filter->events, nullptr);
}

TEST_F(FilterProcessing, ALetGoListIsNotKeptByTheCallThatHeldIt) {
  // TakeEventList hands the list to the caller for the length of a call. If a Disconnect comes in
  // between, ReturnEventList must not put the block back into the filter; it also clears the
  // caller's handle, so that no stale one is left.
  EventList list = filter->TakeEventList();
  uint8_t* base = nullptr;
  list.capacity = AllocEventBuffer(list.handle, base);
  ASSERT_EQ(list.capacity, kEventBufferStep);
  GlobalUnlock(list.handle);
  filter->Disconnect();  // meanwhile, on another thread
  filter->ReturnEventList(list);
  EXPECT_EQ(filter->events, nullptr);
  EXPECT_EQ(list.handle, nullptr);
}

TEST_F(FilterProcessing, ThinningKeepsEachChannelsPreviousValue) {
  const ModuleOptions builtIn = TheModuleOptions;
  // Channel 2's 70 is 6 away from its own 64, beyond the 5 set here, and stays. With one previous
  // value for all channels, its 64 would be 0 away from channel 1's and be dropped.
  TheModuleOptions.ThinningSettings[ThinPan] = {1, 5};
  const auto out =
      Process({ControllerEvent(0, 1, 10, 64), ControllerEvent(0, 2, 10, 64), ControllerEvent(10, 1, 10, 66),
               ControllerEvent(20, 2, 10, 70), NoteEvent(0, 1, 60, 90, 30)});
  TheModuleOptions = builtIn;
  // A record has no place for a release velocity, so a processed note comes out with 64. It also
  // leaves before the controller at 20 that preceded it in the input.
  mfx::MfxEvent note = NoteEvent(0, 1, 60, 90, 30);
  note.note.releaseVelocity = 64;
  // Pan stands at the start: only expression is added. Channel 2's 64 has a
  // previous value of its own; 66 lies within 5 of channel 1's 64.
  ExpectSameEvents(out, {ControllerEvent(0, 1, 11, 100), ControllerEvent(0, 1, 10, 64), ControllerEvent(0, 2, 10, 64),
                         note, ControllerEvent(20, 2, 10, 70)});
}

TEST(FilterInput, LiveInputIsCopiedInOrder) {
  TestFilter filter;
  TestDataQueue in, out;
  in.items = {{0, 0x00643C90u}, {5, 0x00003C80u}, {7, 0x0000407Bu}};
  EXPECT_EQ(filter->OnInput(&in, &out), S_OK);
  ASSERT_EQ(out.items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out.items[i].time, in.items[i].time);
    EXPECT_EQ(out.items[i].message, in.items[i].message);
  }
  TestDataQueue empty, none;
  EXPECT_EQ(filter->OnInput(&empty, &none), S_OK);
  EXPECT_TRUE(none.items.empty());
}

// Unlike OnEvents on the pass-through path, OnInput reports a failed read to the host as E_FAIL.
// The item copied before the second read failed is not taken back.
TEST(FilterInput, AQueueFailureFailsAndKeepsWhatWasCopied) {
  TestFilter filter;
  TestDataQueue in, out;
  in.items = {{0, 0x00643C90u}, {5, 0x00003C80u}, {7, 0x0000407Bu}};
  in.failGetAtCall = 2;
  EXPECT_EQ(filter->OnInput(&in, &out), E_FAIL);
  ASSERT_EQ(out.items.size(), 1u);
  TestDataQueue uncounted, nothing;
  uncounted.items = in.items;
  uncounted.failGetCountAt = 1;
  EXPECT_EQ(filter->OnInput(&uncounted, &nothing), E_FAIL);
  EXPECT_TRUE(nothing.items.empty());
}

}  // namespace
}  // namespace qv
