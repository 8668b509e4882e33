// The rule run of real processing calls: a style written into the plug-in's
// folder, its slots run by fake rule modules copied in as K<n>.DLL.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "event_record_printing.h"
#include "rule_call_log.h"
#include "rule_filter.h"

namespace qv {
namespace {

using qvtest::ControllerEvent;
using qvtest::NoteEvent;
using qvtest::RuleCall;
using qvtest::SysexEvent;
using qvtest::WheelEvent;

// Pair k is (base + 10k, k + 1): every pair told apart.
FeatureAmounts Distinct(int16_t base) {
  FeatureAmounts amounts;
  for (int k = 0; k < kFeaturePairCount; ++k) amounts.pairs[k] = {int16_t(base + 10 * k), int16_t(k + 1)};
  return amounts;
}

void ExpectSameAmounts(const FeatureAmounts& actual, const FeatureAmounts& expected) {
  for (int k = 0; k < kFeaturePairCount; ++k) {
    EXPECT_EQ(actual.pairs[k].amount, expected.pairs[k].amount) << "amount of pair " << k;
    EXPECT_EQ(actual.pairs[k].random, expected.pairs[k].random) << "random of pair " << k;
  }
}

std::vector<uint8_t> Bytes(size_t count, uint8_t first, uint8_t step) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(first + i * step);
  return bytes;
}

using ServerRules = RuleFilter;

TEST_F(ServerRules, EachRunSlotsModuleSeesTheElevenArgumentsOfTheCall) {
  for (uint16_t rule : {13, 15, 17, 18, 21}) Install(QV_FAKE_RULE_RECORDER, rule);
  qvtest::StyleRuleRecord emptySlot = Rule(0xFFFF, {});
  emptySlot.name.clear();
  qvtest::StyleFileContent style =
      StyleOf({Rule(17, Bytes(80, 1, 1), Distinct(10)), Rule(17, {0xEE}, Distinct(20), 1), Rule(13, {0x13}),
               Rule(21, Bytes(10, 0xA0, 1), Distinct(40)), Rule(15, {0x15}), Rule(18, {0x18}), emptySlot,
               Rule(17, Bytes(64, 0x77, 0), Distinct(70))});
  style.usage[FeatureStartTime] = 0;
  style.usage[FeatureModulation] = 0;
  PutStyle("Arguments", style);
  context.ticksPerQuarter = 480;
  context.beatsPerBar = 3;
  context.beatCode = 3;
  FeatureAmounts amounts = Distinct(110);
  amounts.pairs[8] = {7, 3};
  const std::vector<uint8_t> state = StateNaming("Arguments", amounts, {0, 0, 0, 1, 0, 0, 0, 1});
  ASSERT_NO_FATAL_FAILURE(Start(state));

  const auto out = Process({NoteEvent(0, 2, 60, 90, 240, 4), WheelEvent(60, 2, 320), ControllerEvent(120, 2, 7, 50)});

  // The list as built: the start records (expression 100, pan 64 on the
  // note's channel) in front, the end record at the note's end.
  const std::vector<EventRecord> built = {MakeController(0, 2, 11, 100), MakeController(0, 2, 10, 64),
                                          MakeNote(0, 60, 90, 240, 2),   MakeWheel(60, 2, 10),
                                          MakeController(120, 2, 7, 50), MakeMeta(240, MetaEnd, 0)};
  // Start time and modulation are not in the style, velocity and the
  // variable feature muted (the variable one keeps its randomness); the
  // reserved pair stays as loaded.
  const FeatureAmounts gated = {{{110, 1}, {0, 0}, {130, 3}, {0, 0}, {150, 5}, {160, 6}, {0, 0}, {0, 8}, {7, 3}}};
  struct Expected {
    const char* module;
    std::vector<uint8_t> paramsHead;  // the rest of the 64 bytes is 0
    FeatureAmounts slotAmounts;
  };
  const Expected expected[] = {{"K17.DLL", Bytes(64, 1, 1), Distinct(10)},
                               {"K21.DLL", Bytes(10, 0xA0, 1), Distinct(40)},
                               {"K17.DLL", Bytes(64, 0x77, 0), Distinct(70)}};
  const std::vector<RuleCall> calls = qvtest::ReadRuleCalls(plugin.folder.path());
  ASSERT_EQ(calls.size(), 3u);
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const RuleCall& call = calls[i];
    EXPECT_EQ(call.module, expected[i].module);
    EXPECT_EQ(call.parentWindow, 0u);
    EXPECT_TRUE(call.hasParams);
    std::vector<uint8_t> head = expected[i].paramsHead;
    head.resize(call.paramsHead.size(), 0);
    EXPECT_EQ(std::vector<uint8_t>(call.paramsHead.begin(), call.paramsHead.end()), head);
    EXPECT_NE(call.eventsHandle, 0u);
    EXPECT_EQ(call.eventsHandle, calls[0].eventsHandle);
    EXPECT_EQ(call.capacity, 0xFA000);
    EXPECT_EQ(call.used, 48);
    ExpectSameAmounts(call.masterAmounts, gated);
    ExpectSameAmounts(call.slotAmounts, expected[i].slotAmounts);
    EXPECT_EQ(call.meter, 0x0303);
    EXPECT_EQ(call.reserved, 0);
    EXPECT_EQ(call.ticksPerQuarter, 480);
    EXPECT_EQ(call.expressionController, 11);
    EXPECT_EQ(call.records, built);
  }
  ExpectSameEvents(out, {ControllerEvent(0, 2, 11, 100, 4), ControllerEvent(0, 2, 10, 64, 4),
                         NoteOut(0, 2, 60, 90, 240, 4), WheelEvent(60, 2, 320, 4), ControllerEvent(120, 2, 7, 50, 4)});
  EXPECT_EQ(errorCode->load(), 0);
  // The rules had a copy: the user's amounts are saved as they were loaded.
  EXPECT_EQ(SavedState(filter), state);
}

TEST_F(ServerRules, AStyleWithNothingToRunLeavesTheSpanAsBuilt) {
  for (uint16_t rule : {13, 15, 17, 18}) Install(QV_FAKE_RULE_RECORDER, rule);
  PutStyle("Idle", StyleOf({Rule(17, {1}, EveryPair(100, 0), 1), Rule(13), Rule(15), Rule(18)}));
  ASSERT_NO_FATAL_FAILURE(Start(StateNaming("Idle", EveryPair(100, 0))));
  const auto out = Process({NoteEvent(0, 1, 60, 90, 100, 3), ControllerEvent(10, 1, 7, 80)});
  ExpectSameEvents(out, {ControllerEvent(0, 1, 11, 100, 3), ControllerEvent(0, 1, 10, 64, 3),
                         NoteOut(0, 1, 60, 90, 100, 3), ControllerEvent(10, 1, 7, 80, 3)});
  EXPECT_TRUE(qvtest::ReadRuleCalls(plugin.folder.path()).empty());
  EXPECT_EQ(errorCode->load(), 0);
}

// A span with an event the list does not hold: it goes out while the list
// is built, so a call that falls back sends it first and then the rest of
// the input in input order, each event once.
std::vector<mfx::MfxEvent> MixedSpan() {
  return {NoteEvent(0, 3, 60, 90, 480, 2), SysexEvent(10, 0x1234), ControllerEvent(0, 3, 7, 100),
          WheelEvent(30, 3, 100)};
}

std::vector<mfx::MfxEvent> MixedSpanPassedThrough() {
  const std::vector<mfx::MfxEvent> in = MixedSpan();
  return {in[1], in[0], in[2], in[3]};
}

// With the default start values; the wheel leaves in steps of 32.
std::vector<mfx::MfxEvent> MixedSpanProcessed() {
  return {SysexEvent(10, 0x1234),           ControllerEvent(0, 3, 11, 100, 2), ControllerEvent(0, 3, 10, 64, 2),
          ControllerEvent(0, 3, 7, 100, 2), NoteOut(0, 3, 60, 90, 480, 2),     WheelEvent(30, 3, 96, 2)};
}

struct RuleFailure {
  const char* what;
  const char* module;  // installed under the rule number; nullptr for none
  uint16_t ruleNumber;
  int32_t code;
};

void PrintTo(const RuleFailure& failure, std::ostream* out) { *out << failure.what; }

class ServerRuleFailure : public RuleFilter, public ::testing::WithParamInterface<RuleFailure> {};

// Slot 0 runs the recorder as K2, slot 1 fails as the case says, slot 2
// would run the recorder again.
TEST_P(ServerRuleFailure, EndsTheRunAndPassesTheInputThroughOnce) {
  const RuleFailure& failure = GetParam();
  Install(QV_FAKE_RULE_RECORDER, 2);
  if (failure.module) Install(failure.module, failure.ruleNumber);
  PutStyle("Failing", StyleOf({Rule(2, {0x01}), Rule(failure.ruleNumber, {0x02}), Rule(2, {0x03})}));
  PutStyle("Good", StyleOf({Rule(2, {0x04})}));
  ASSERT_NO_FATAL_FAILURE(Start(StateNaming("Failing", EveryPair(100, 0))));

  ExpectSameEvents(Process(MixedSpan()), MixedSpanPassedThrough());
  EXPECT_EQ(errorCode->load(), failure.code);
  std::vector<RuleCall> calls = qvtest::ReadRuleCalls(plugin.folder.path());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].paramsHead[0], 0x01);

  // A good style: the next call processes, on a list of its own.
  ASSERT_EQ(LoadState(filter, StateNaming("Good", EveryPair(100, 0))), S_OK);
  ExpectSameEvents(Process(MixedSpan()), MixedSpanProcessed());
  EXPECT_EQ(errorCode->load(), 0);
  calls = qvtest::ReadRuleCalls(plugin.folder.path());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].paramsHead[0], 0x04);
  EXPECT_NE(calls[1].eventsHandle, 0u);
  EXPECT_EQ(calls[1].capacity, 0xFA000);
  EXPECT_EQ(calls[1].used, 48);
}

INSTANTIATE_TEST_SUITE_P(Modules, ServerRuleFailure,
                         ::testing::Values(RuleFailure{"ReturnsZero", QV_FAKE_RULE_FAIL, 5, 1},
                                           RuleFailure{"FreesTheFullList", QV_FAKE_RULE_LIST_FULL, 5, 1},
                                           RuleFailure{"HasNoEntryPoint", QV_FAKE_RULE_NO_ENTRY, 5, 14},
                                           RuleFailure{"IsMissing", nullptr, 5, 13},
                                           RuleFailure{"IsA32BitBuild", QV_FOREIGN_RULE_DLL, 3, 13}),
                         [](const ::testing::TestParamInfo<RuleFailure>& info) {
                           return std::string(info.param.what);
                         });

// The appender adds controller 7 = 90 at 0 (channel 0) and a quarter note
// (key 60, velocity 100, channel 0) at the end record's time, sorts and
// raises the end record.
TEST_F(ServerRules, RecordsAModuleAppendsLeaveInListOrder) {
  Install(QV_FAKE_RULE_APPENDER, 26);
  PutStyle("Appending", StyleOf({Rule(26), Rule(26)}));
  ASSERT_NO_FATAL_FAILURE(Start(StateNaming("Appending", EveryPair(100, 0))));

  const auto out = Process({NoteEvent(0, 1, 64, 80, 120, 2), ControllerEvent(60, 1, 1, 30)});

  // Built: expression and pan start records, the note, modulation at 60,
  // the end at 120. The first call appends at 0 and 120, the end rises to
  // 240; the second appends at 0 and 240. At one time the controllers come
  // before the notes, the appended ones behind those already there.
  ExpectSameEvents(
      out, {ControllerEvent(0, 1, 11, 100, 2), ControllerEvent(0, 1, 10, 64, 2), ControllerEvent(0, 0, 7, 90, 2),
            ControllerEvent(0, 0, 7, 90, 2), NoteOut(0, 1, 64, 80, 120, 2), ControllerEvent(60, 1, 1, 30, 2),
            NoteOut(120, 0, 60, 100, 120, 2), NoteOut(240, 0, 60, 100, 120, 2)});
  EXPECT_EQ(errorCode->load(), 0);
}

}  // namespace
}  // namespace qv
