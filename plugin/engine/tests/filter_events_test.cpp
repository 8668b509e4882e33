#include <gtest/gtest.h>

#include "error_code.h"
#include "filter_fixture.h"
#include "mfx_test_host.h"
#include "module_values.h"
#include "pass_events_through.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;
using qvtest::SameEvent;
using qvtest::SysexEvent;
using qvtest::TestDataQueue;
using qvtest::TestEventQueue;
using qvtest::WheelEvent;

void ExpectSameEvents(const std::vector<mfx::MfxEvent>& actual, const std::vector<mfx::MfxEvent>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_TRUE(SameEvent(actual[i], expected[i])) << "event " << i;
}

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
  LastErrorCode = 0;
  PassEventsThrough(&in, &out, 0);
  ExpectSameEvents(out.events, in.events);
  EXPECT_EQ(LastErrorCode.load(), 0);
}

TEST(PassEventsThrough, SkipsWhatTheBuilderAlreadySentOn) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  // The builder read four events and sent the sysex on; the patch was not read.
  PassEventsThrough(&in, &out, 4);
  const std::vector<mfx::MfxEvent>& e = in.events;
  ExpectSameEvents(out.events, {e[0], e[2], e[3], e[4], e[5]});
}

TEST(PassEventsThrough, AnInputThatCannotBeCountedGivesCode19AndNothing) {
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetCountAt = 1;
  PassEventsThrough(&in, &out, 0);
  EXPECT_EQ(LastErrorCode.load(), ErrorInternalMfx);
  EXPECT_TRUE(out.events.empty());
}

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

TEST(FilterEvents, AFailingReadWhilePassingIsRecordedNotReported) {
  TestFilter filter;
  TestEventQueue in, out;
  in.events = MixedSpan();
  in.failGetAtCall = 2;
  LastErrorCode = 0;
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
