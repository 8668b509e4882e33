#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "filter_state.h"
#include "import_patch.h"
#include "message_box_catcher.h"
#include "processing_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;
using qvtest::SysexEvent;
using qvtest::TestEventQueue;
using qvtest::WheelEvent;

using ServerEvents = ProcessingFilter;

TEST_F(ServerEvents, TheSpanLeavesInListOrderBehindWhatPassedAtOnce) {
  const auto out = Process({NoteEvent(0, 3, 60, 90, 480, 2), SysexEvent(10, 0x1234), ControllerEvent(0, 3, 7, 100)});
  // The sysex event goes out as it is read. The list at time 0: the start
  // records (expression 100, then pan 64, on the note's channel), the
  // controller before the note; everything made from it on the note's port.
  ExpectSameEvents(out, {SysexEvent(10, 0x1234), ControllerEvent(0, 3, 11, 100, 2), ControllerEvent(0, 3, 10, 64, 2),
                         ControllerEvent(0, 3, 7, 100, 2), NoteOut(0, 3, 60, 90, 480, 2)});
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerEvents, MarkersLeaveAsTheMarkerControllerOnTheLastMarkerChannel) {
  const auto out =
      Process({ControllerEvent(0, 5, 100, 64), NoteEvent(0, 1, 60, 80, 100, 1), ControllerEvent(50, 6, 100, 63)});
  // Marker on at 0 (value 94), off at 50 (value 32), both on channel 6, the
  // channel of the last marker controller read; the start records stand in
  // front of the marker of the first time.
  ExpectSameEvents(
      out, {ControllerEvent(0, 1, 11, 100, 1), ControllerEvent(0, 1, 10, 64, 1), ControllerEvent(0, 6, 100, 94, 1),
            NoteOut(0, 1, 60, 80, 100, 1), ControllerEvent(50, 6, 100, 32, 1)});
}

TEST_F(ServerEvents, AKeptWheelLeavesInStepsOf32) {
  const auto out = Process({WheelEvent(0, 2, 100), NoteEvent(5, 4, 64, 70, 20), WheelEvent(10, 2, -100)});
  // 100 / 32 = 3 -> 96; -100 / 32 = -3 (toward zero) -> -96.
  ExpectSameEvents(out, {ControllerEvent(0, 4, 11, 100), ControllerEvent(0, 4, 10, 64), WheelEvent(0, 2, 96),
                         NoteOut(5, 4, 64, 70, 20, 0), WheelEvent(10, 2, -96)});
}

TEST_F(ServerEvents, EventsTheListCannotHoldPassAtOnceAndALongNoteKeepsTheLongestDuration) {
  const auto out = Process({NoteEvent(0, 0, 0x80, 90, 480, 5), ControllerEvent(0, 16, 7, 5),
                            NoteEvent(20, 2, 62, 70, 70000, 1), WheelEvent(30, 17, 100)});
  // The key 0x80 and the channels 16 and 17 stay the host's, unchanged; only
  // the note of the list sets the port. Its 70000 ticks leave as 65535.
  ExpectSameEvents(
      out, {NoteEvent(0, 0, 0x80, 90, 480, 5), ControllerEvent(0, 16, 7, 5), WheelEvent(30, 17, 100),
            ControllerEvent(20, 2, 11, 100, 1), ControllerEvent(20, 2, 10, 64, 1), NoteOut(20, 2, 62, 70, 65535, 1)});
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerEvents, ASpanBeyondTheListsTimesPassesThroughWithoutAFailure) {
  const mfx::MfxEvent lateController = ControllerEvent(0x1000000, 0, 7, 1);
  auto out = Process({NoteEvent(0, 0, 60, 90, 100), SysexEvent(5, 7), lateController, NoteEvent(10, 0, 62, 90, 10)});
  // The sysex event had gone out when the late controller was read.
  ExpectSameEvents(out, {SysexEvent(5, 7), NoteEvent(0, 0, 60, 90, 100), lateController, NoteEvent(10, 0, 62, 90, 10)});
  EXPECT_EQ(errorCode->load(), 0);

  // A note whose end reaches 2^24 ticks.
  const std::vector<mfx::MfxEvent> longEnd = {ControllerEvent(0, 0, 7, 1), NoteEvent(0xFFFF00, 0, 60, 90, 0x100)};
  ExpectSameEvents(Process(longEnd), longEnd);
  EXPECT_EQ(errorCode->load(), 0);
}

TEST_F(ServerEvents, AnEmptySpanGivesNothing) {
  TestEventQueue in, out;
  EXPECT_EQ(filter->OnEvents(0, 480, &in, &out), S_OK);
  EXPECT_TRUE(out.events.empty());
  EXPECT_EQ(in.getAtCalls, 0);
}

TEST_F(ServerEvents, AnInputThatCannotBeCountedFails) {
  TestEventQueue in, out;
  in.events = {NoteEvent(0, 0, 60, 90, 100)};
  in.failGetCountAt = 1;
  EXPECT_EQ(filter->OnEvents(0, 480, &in, &out), E_FAIL);
  EXPECT_TRUE(out.events.empty());
}

TEST_F(ServerEvents, TheUsersAmountsOfMutedFeaturesStayAsTheyAre) {
  std::vector<uint8_t> state = FreshStateBytes();
  state[520 + 4 * 3] = 150;  // velocity amount; every feature is muted
  state[520 + 4 * 3 + 2] = 7;
  // The fixture's Load left no unsaved changes, so this one is taken.
  ASSERT_EQ(LoadState(filter, state), S_OK);
  Process({NoteEvent(0, 0, 60, 90, 100)});
  EXPECT_EQ(SavedState(filter), state);
}

// Start values are 16-bit fields: a loaded 200 or -5 leaves as the MIDI
// data byte 127 or 0, and the state keeps what was loaded.
TEST_F(ServerEvents, StartValuesOutsideTheDataByteRangeLeaveClampedAndStayStored) {
  for (const auto& [stored, sent] : {std::pair<int16_t, uint8_t>{200, 127}, {-5, 0}}) {
    std::vector<uint8_t> bytes = FreshStateBytes();
    FilterState state;
    ASSERT_EQ(bytes.size(), sizeof state);
    std::memcpy(&state, bytes.data(), sizeof state);
    state.initialValues.keepVelocity = 0;
    state.initialValues.keepPan = 0;
    state.initialValues.velocity = state.initialValues.expression = state.initialValues.pan = stored;
    std::memcpy(bytes.data(), &state, sizeof state);
    ASSERT_EQ(LoadState(filter, bytes), S_OK);

    // Velocity and pan set in place, expression inserted at the front.
    const auto out = Process({NoteEvent(0, 2, 60, 90, 100), ControllerEvent(0, 2, 10, 64)});
    ExpectSameEvents(out, {ControllerEvent(0, 2, 11, sent), ControllerEvent(0, 2, 10, sent),
                           NoteOut(0, 2, 60, sent, 100, 0)});
    EXPECT_EQ(SavedState(filter), bytes) << "stored " << stored;
  }
}

TEST_F(ServerEvents, ALargeSpanGrowsTheList) {
  // 128000 records fill the first block; the end record needs one growth.
  std::vector<mfx::MfxEvent> notes;
  for (int32_t i = 0; i < 128000; ++i) notes.push_back(NoteEvent(i, 1, uint8_t(40 + i % 40), 90, 10, 3));
  const auto out = Process(notes);
  ASSERT_EQ(out.size(), notes.size() + 2);
  EXPECT_TRUE(qvtest::SameEvent(out[0], ControllerEvent(0, 1, 11, 100, 3)));
  EXPECT_TRUE(qvtest::SameEvent(out[1], ControllerEvent(0, 1, 10, 64, 3)));
  for (size_t i = 0; i < notes.size(); ++i) {
    mfx::MfxEvent expected = notes[i];
    expected.note.releaseVelocity = 64;
    ASSERT_TRUE(qvtest::SameEvent(out[i + 2], expected)) << "note " << i;
  }
  EXPECT_EQ(errorCode->load(), 0);
}

TEST(ServerEventsBypassed, ABypassedFilterReturnsItsInputUnchanged) {
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  qvtest::TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  mfx::MfxEvent patch = ControllerEvent(30, 2, 0, 0, 1);
  patch.type = mfx::MfxPatch;
  patch.patch.patch = 5;
  TestEventQueue in, out;
  in.events = {NoteEvent(0, 3, 60, 90, 480, 2),
               SysexEvent(10, 0x1234),
               ControllerEvent(0, 3, 7, 100),
               WheelEvent(20, 1, -100),
               patch,
               NoteEvent(40, 3, 62, 80, 70000),
               ControllerEvent(0, 1, 100, 64)};
  EXPECT_EQ(filter->OnEvents(0, 480, &in, &out), S_OK);
  ExpectSameEvents(out.events, in.events);
  TestEventQueue empty, nothing;
  EXPECT_EQ(filter->OnEvents(0, 480, &empty, &nothing), S_OK);
  EXPECT_TRUE(nothing.events.empty());
  filter->Disconnect();
  filter->Release();
}

// Failures: every input event comes back once, unchanged, and the failure
// is recorded.
std::vector<mfx::MfxEvent> MixedSpan() {
  return {NoteEvent(0, 3, 60, 90, 480, 2), SysexEvent(10, 0x1234), ControllerEvent(0, 3, 7, 100),
          SysexEvent(20, 0x5678), WheelEvent(30, 3, 100)};
}

TEST_F(ServerEvents, AQueueThatFailsWhileBuildingGivesTheInputBackOnce) {
  struct Case {
    int failGetCountAt, failGetAtCall;
    std::vector<int> order;  // input indexes in output order
  };
  // Failing its third read, the builder had sent the first sysex event on;
  // failing its count, it had read nothing.
  for (const Case& c : {Case{0, 3, {1, 0, 2, 3, 4}}, Case{2, 0, {0, 1, 2, 3, 4}}}) {
    TestEventQueue in;
    in.events = MixedSpan();
    in.failGetCountAt = c.failGetCountAt;
    in.failGetAtCall = c.failGetAtCall;
    std::vector<mfx::MfxEvent> expected;
    for (int index : c.order) expected.push_back(in.events[size_t(index)]);
    ExpectSameEvents(Process(in), expected);
    EXPECT_EQ(errorCode->load(), 19);
  }
  // The next call clears the code and processes.
  EXPECT_EQ(Process(MixedSpan()).size(), 7u);
  EXPECT_EQ(errorCode->load(), 0);
}

HGLOBAL WINAPI RefusedGlobalAlloc(UINT, SIZE_T) { return nullptr; }
HGLOBAL WINAPI RefusedGlobalReAlloc(HGLOBAL, SIZE_T, UINT) { return nullptr; }

TEST_F(ServerEvents, AFailedFirstAllocationIsShownAndGivesTheInputBack) {
  qvtest::MessageBoxCatcher catcher;
  {
    qvtest::ImportPatch refuse(plugin.module.handle(), "KERNEL32.dll", "GlobalAlloc",
                               reinterpret_cast<const void*>(&RefusedGlobalAlloc));
    ASSERT_TRUE(refuse.applied());
    ExpectSameEvents(Process(MixedSpan()), MixedSpan());
  }
  EXPECT_EQ(errorCode->load(), 1);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "No memory");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));

  EXPECT_EQ(Process(MixedSpan()).size(), 7u);
  EXPECT_EQ(errorCode->load(), 0);
  EXPECT_EQ(catcher.boxes().size(), 1u);
}

TEST_F(ServerEvents, AFailedGrowthGivesTheInputBackOnceWithoutAMessage) {
  std::vector<mfx::MfxEvent> span;
  for (int32_t i = 0; i < 128000; ++i) {
    if (i == 64000) span.push_back(SysexEvent(i, 0x42));
    span.push_back(NoteEvent(i, 1, uint8_t(40 + i % 40), 90, 10, 3));
  }
  {
    qvtest::ImportPatch refuse(plugin.module.handle(), "KERNEL32.dll", "GlobalReAlloc",
                               reinterpret_cast<const void*>(&RefusedGlobalReAlloc));
    ASSERT_TRUE(refuse.applied());
    const auto out = Process(span);
    // The sysex event went out as it was read; the growth for the end record
    // failed; then the notes, in input order.
    ASSERT_EQ(out.size(), span.size());
    EXPECT_TRUE(qvtest::SameEvent(out[0], span[64000]));
    for (size_t i = 1; i < out.size(); ++i) {
      const size_t source = i <= 64000 ? i - 1 : i;
      ASSERT_TRUE(qvtest::SameEvent(out[i], span[source])) << "event " << i;
    }
  }
  EXPECT_EQ(errorCode->load(), 1);
  // The list is gone; the next call makes a new one.
  EXPECT_EQ(Process(MixedSpan()).size(), 7u);
  EXPECT_EQ(errorCode->load(), 0);
}

// A fresh copy of the plug-in finds VolB 7 stored: its first filter takes
// it, so the start expression goes out as controller 7.
class StoredVolumeController : public ConnectedFilter {
 protected:
  StoredVolumeController() : ConnectedFilter("K0.DLL", WithVolume()) {}
  void SetUp() override { Start(FreshStateBytes()); }
  static std::map<std::string, DWORD> WithVolume() {
    std::map<std::string, DWORD> stored = qvtest::BuiltInStoredOptions();
    stored["VolB"] = 7;
    return stored;
  }
};

TEST_F(StoredVolumeController, TheStartExpressionLeavesOnTheStoredController) {
  const auto out = Process({NoteEvent(0, 3, 60, 90, 480, 2)});
  ExpectSameEvents(out, {ControllerEvent(0, 3, 7, 100, 2), ControllerEvent(0, 3, 10, 64, 2),
                         NoteOut(0, 3, 60, 90, 480, 2)});
}

}  // namespace
}  // namespace qv
