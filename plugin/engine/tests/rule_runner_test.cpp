// The rule runner called directly on a real event list, with fake rule
// modules copied into a scratch module folder as K<n>.DLL.
#include "rule_runner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "event_list_fixture.h"
#include "module_paths.h"
#include "page_link.h"
#include "rule_call_log.h"
#include "rule_selection.h"
#include "scratch_folder.h"

namespace qv {
namespace {

using qvtest::RuleCall;

// Three records of 8 bytes each, hence the used size of 24 checked below; they are in time order
// with the end record last, the shape the breaker test shows a run insists on after a module
// returns.
const std::vector<EventRecord> kSmallList = {
    MakeNote(0, 60, 100, 120, 0),
    MakeController(60, 0, 11, 64),
    MakeMeta(120, MetaEnd, 0),
};

// Pair k is {base + k, k + 1}, so Amounts(100) begins {100, 1}, {101, 2}. Two bases differ in
// every pair, and a master set swapped with a slot's set is noticed.
FeatureAmounts Amounts(int base) {
  FeatureAmounts amounts{};
  for (int k = 0; k < kFeaturePairCount; ++k) amounts.pairs[k] = {int16_t(base + k), int16_t(k + 1)};
  return amounts;
}

// A slot as the style reader fills it: a zero-filled block of 4096 bytes
// whose first and 64th byte tell the slot apart.
RuleSlot Slot(uint16_t rule, uint8_t mark = 0, int amountBase = 100, uint16_t skip = 0) {
  RuleSlot slot;
  std::snprintf(slot.name, sizeof slot.name, "Rule %u", unsigned(rule));
  slot.ruleNumber = rule;
  slot.paramsSize = 64;
  // The block is larger than the 64 bytes that paramsSize names. The marks sit on the first and
  // the last of those 64, so 0xA5 at index 0 goes with 0x5A at index 63.
  auto params = std::make_shared<std::vector<uint8_t>>(4096, uint8_t(0));
  (*params)[0] = mark;
  (*params)[63] = uint8_t(mark ^ 0xFF);
  slot.params = params;
  slot.skip = skip;
  slot.amounts = Amounts(amountBase);
  return slot;
}

// Compares raw bytes, which is why Amounts() starts from a zeroed struct: bytes that no pair sets
// must be equal too.
bool SameAmounts(const FeatureAmounts& a, const FeatureAmounts& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A page whose window is a message-only window.
class WindowPage : public PageLink {
 public:
  WindowPage() : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  ~WindowPage() { DestroyWindow(window_); }
  HWND pageWindow() const override { return window_; }

 private:
  HWND window_;
};

// A page whose window is another one each time it is asked.
class ChangingPage : public PageLink {
 public:
  // Counts before it answers, so the first question gives 0x100 and the second 0x200. The values
  // are only compared, they name no real window; asked_ is mutable because the override is const.
  HWND pageWindow() const override { return reinterpret_cast<HWND>(uintptr_t(++asked_ * 0x100)); }

 private:
  mutable uintptr_t asked_ = 0;
};

// Each test gets its own scratch folder and makes it the module directory. TearDown resets the
// directory while the folder member still exists, so the next test doesn't start with a path to a
// deleted folder.
class RuleRunner : public ::testing::Test {
 protected:
  void SetUp() override { SetModuleDirectory(modules.path()); }
  void TearDown() override { SetModuleDirectory(""); }

  void Install(const char* builtModule, uint16_t rule) { modules.CopyIn(builtModule, RuleModuleFileName(rule)); }

  // Hands over the addresses of the list's handle, capacity and used size, so whatever a module
  // changes in them is visible in the list after the run. The defaults serve tests that don't look
  // at these arguments.
  ErrorCode Run(const RuleSlotTable& slots, TestEventList& list, const FeatureAmounts& master = Amounts(100),
                uint16_t meter = 0x0204, uint16_t ticksPerQuarter = 120, uint8_t expressionController = 11) {
    return RunRuleModules(slots, &list.handle, &list.capacity, &list.used, master, meter, 0, ticksPerQuarter,
                          expressionController, [this] {
                            // The pointer is loaded once, so the null test and the call use the
                            // same page even if openPage changes in between.
                            const PageLink* page = openPage.load();
                            return page ? page->pageWindow() : nullptr;
                          });
  }
  std::vector<RuleCall> Calls() const { return qvtest::ReadRuleCalls(modules.path()); }

  qvtest::ScratchFolder modules;
  // Not owned: it points to a page local to a test, which sets it back to null before that page
  // goes out of scope.
  std::atomic<PageLink*> openPage{nullptr};
};

// Master and slot amounts, meter, ticks and controller all differ from the defaults of Run and
// from each other, so an argument passed in the wrong place fails a check.
TEST_F(RuleRunner, TheModuleGetsTheElevenArguments) {
  Install(QV_FAKE_RULE_RECORDER, 17);
  WindowPage page;
  openPage = &page;
  RuleSlotTable slots;
  slots[0] = Slot(17, 0xA5, 50);
  const FeatureAmounts master = Amounts(-20);
  TestEventList list(kSmallList);
  // Kept from before the run, because the runner receives the handle's address and could put
  // another handle there.
  const HGLOBAL handle = list.handle;

  EXPECT_EQ(Run(slots, list, master, 0x0304, 480, 7), ErrorNone);

  const std::vector<RuleCall> calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  const RuleCall& call = calls[0];
  EXPECT_EQ(call.module, "K17.DLL");
  EXPECT_EQ(call.parentWindow, uint64_t(uintptr_t(page.pageWindow())));
  EXPECT_TRUE(call.hasParams);
  for (size_t i = 0; i < call.paramsHead.size(); ++i) EXPECT_EQ(call.paramsHead[i], (*slots[0].params)[i]) << i;
  EXPECT_EQ(call.eventsHandle, uint64_t(uintptr_t(handle)));
  // 0xFA000 is 1,024,000 bytes, room for 128,000 records of 8 bytes; the used size next to it
  // counts bytes as well, 3 * 8 = 24.
  EXPECT_EQ(call.capacity, 0xFA000);
  EXPECT_EQ(call.used, 24);
  EXPECT_TRUE(SameAmounts(call.masterAmounts, master));
  EXPECT_TRUE(SameAmounts(call.slotAmounts, Amounts(50)));
  EXPECT_EQ(call.meter, 0x0304);
  EXPECT_EQ(call.reserved, 0);
  EXPECT_EQ(call.ticksPerQuarter, 480);
  EXPECT_EQ(call.expressionController, 7);
  EXPECT_TRUE(SameRecords(call.records, kSmallList));
  EXPECT_TRUE(SameRecords(list.Records(), kSmallList));
  openPage = nullptr;
}

// Two slots in one run get 0x100 and 0x200, which a window fetched once per run could not give.
// With no page open the modules are still called, with a null parent.
TEST_F(RuleRunner, TheParentWindowIsReadAnewForEverySlot) {
  Install(QV_FAKE_RULE_RECORDER, 17);
  ChangingPage page;
  openPage = &page;
  RuleSlotTable slots;
  slots[0] = Slot(17);
  slots[1] = Slot(17);
  TestEventList list(kSmallList);
  EXPECT_EQ(Run(slots, list), ErrorNone);
  openPage = nullptr;  // the page closed
  EXPECT_EQ(Run(slots, list), ErrorNone);
  const std::vector<RuleCall> calls = Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].parentWindow, 0x100u);
  EXPECT_EQ(calls[1].parentWindow, 0x200u);
  EXPECT_EQ(calls[2].parentWindow, 0u);
  EXPECT_EQ(calls[3].parentWindow, 0u);
}

TEST_F(RuleRunner, SlotsRunInOrderAndTheSameRuleRunsOncePerSlot) {
  // Modules for 13, 15 and 18 are installed too, so their absence from the log comes from the slot
  // selection and not from a failed load.
  for (uint16_t rule : {13, 15, 17, 18, 21}) Install(QV_FAKE_RULE_RECORDER, rule);
  RuleSlotTable slots;
  slots[1] = Slot(17, 0x11, 100, 1);  // switched off
  slots[2] = Slot(17, 0xA1, 10);
  slots[3] = Slot(13);
  slots[4] = Slot(15);
  slots[5] = Slot(17, 0xB2, 50);
  slots[6] = Slot(18);
  slots[7] = Slot(21, 0xC3, 70);
  // The empty slots between 7 and 63 must be stepped over; a run that stopped at the first empty
  // slot would already end at slot 0, which is left empty as well.
  slots[63] = Slot(17, 0xD4, 30);
  TestEventList list(kSmallList);

  EXPECT_EQ(Run(slots, list), ErrorNone);

  const std::vector<RuleCall> calls = Calls();
  struct Expected {
    const char* module;
    uint8_t mark;
    int amountBase;
  };
  // Rule 17 appears three times, told apart only by mark and amounts: each call must carry its own
  // slot's block, not that of the first slot with the same number.
  const Expected expected[] = {{"K17.DLL", 0xA1, 10}, {"K17.DLL", 0xB2, 50}, {"K21.DLL", 0xC3, 70},
                               {"K17.DLL", 0xD4, 30}};
  ASSERT_EQ(calls.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].module, expected[i].module);
    EXPECT_EQ(calls[i].paramsHead[0], expected[i].mark);
    EXPECT_EQ(calls[i].paramsHead[63], uint8_t(expected[i].mark ^ 0xFF));
    EXPECT_TRUE(SameAmounts(calls[i].slotAmounts, Amounts(expected[i].amountBase)));
  }
}

TEST_F(RuleRunner, NothingToRunLeavesTheListAlone) {
  Install(QV_FAKE_RULE_RECORDER, 17);
  RuleSlotTable slots;
  slots[0] = Slot(17, 0, 100, 1);
  // No K18.DLL is installed, so ErrorNone also shows that a slot passed over doesn't get its
  // module loaded.
  slots[9] = Slot(18);
  TestEventList list(kSmallList);
  EXPECT_EQ(Run(slots, list), ErrorNone);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(SameRecords(list.Records(), kSmallList));
}

struct Failure {
  const char* what;
  const char* module;  // installed as K5.DLL; nullptr for none
  bool params;         // whether slot 1 has its parameter block
  ErrorCode code;
  // Whether the handle is null after the run; the runner must then report the error without
  // needing the list.
  bool listFreed;
};

// Slot 0 runs the recorder as K2, slot 1 fails as the case says, slot 2 would
// run the recorder again: the run ends at slot 1.
const Failure kFailures[] = {
    {"the module returns 0", QV_FAKE_RULE_FAIL, true, ErrorNoMemory, false},
    {"the module frees the full list", QV_FAKE_RULE_LIST_FULL, true, ErrorNoMemory, true},
    {"the module has no entry point", QV_FAKE_RULE_NO_ENTRY, true, ErrorBadRuleFileFormat, false},
    {"the module is missing", nullptr, true, ErrorCantLoadRuleFile, false},
    {"the module is a 32-bit build", QV_FOREIGN_RULE_DLL, true, ErrorCantLoadRuleFile, false},
    {"the slot has no parameters", QV_FAKE_RULE_RECORDER, false, ErrorNoMemory, false},
    {"the slot without parameters names a missing module", nullptr, false, ErrorCantLoadRuleFile, false},
    {"the slot without parameters names a module without entry point", QV_FAKE_RULE_NO_ENTRY, false,
     ErrorBadRuleFileFormat, false},
};

// Not built on the fixture, since every case needs a fresh folder: K5.DLL differs from case to
// case, and the call log must start empty. The module directory is therefore set and reset by hand
// in the loop.
TEST(RuleRunnerFailure, EachFailureEndsTheRunWithItsCode) {
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.what);
    qvtest::ScratchFolder modules;
    SetModuleDirectory(modules.path());
    modules.CopyIn(QV_FAKE_RULE_RECORDER, "K2.DLL");
    if (f.module) modules.CopyIn(f.module, "K5.DLL");
    RuleSlotTable slots;
    slots[0] = Slot(2, 0x01);
    slots[1] = Slot(5, 0x02);
    // The last two cases fix the order of the checks: with no parameters, a missing module or
    // entry point still gives its own code, so loading and lookup come before the parameter block
    // is looked at.
    if (!f.params) slots[1].params = nullptr;
    slots[2] = Slot(2, 0x03);
    TestEventList list(kSmallList);
    const auto noPage = []() -> HWND { return nullptr; };

    EXPECT_EQ(RunRuleModules(slots, &list.handle, &list.capacity, &list.used, Amounts(100), 0x0204, 0, 120, 11,
                             noPage),
              f.code);

    const std::vector<RuleCall> calls = qvtest::ReadRuleCalls(modules.path());
    // One call in total means that slot 0 ran and slot 2 did not. In the case without parameters
    // K5.DLL is a recorder as well, so the count also shows that it was not called.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].module, "K2.DLL");
    EXPECT_EQ(calls[0].paramsHead[0], 0x01);
    EXPECT_EQ(list.handle == nullptr, f.listFreed);
    SetModuleDirectory("");
  }
}

// Appended: controller 7 = 90 at 0 and note 60 at the end's time 120, 120
// ticks long. Sorted in: the controller before the note at 0, the new note
// before the end record at 120; the end record then rises to 120 + 120.
TEST_F(RuleRunner, RecordsAModuleAppendsStayInTheListInOrder) {
  Install(QV_FAKE_RULE_APPENDER, 26);
  Install(QV_FAKE_RULE_RECORDER, 17);
  RuleSlotTable slots;
  slots[0] = Slot(26);
  slots[1] = Slot(17);
  TestEventList list(kSmallList);

  EXPECT_EQ(Run(slots, list), ErrorNone);

  const std::vector<EventRecord> expected = {
      MakeController(0, 0, 7, 90), MakeNote(0, 60, 100, 120, 0), MakeController(60, 0, 11, 64),
      MakeNote(120, 60, 100, 120, 0), MakeMeta(240, MetaEnd, 0),
  };
  // Two appended records make five, 5 * 8 = 40 bytes.
  EXPECT_EQ(list.used, 40);
  EXPECT_TRUE(SameRecords(list.Records(), expected));
  const std::vector<RuleCall> calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  // The recorder in the next slot already sees the sorted list with the raised end, so the runner
  // puts the list in order after each module and not just once at the end of the run.
  EXPECT_EQ(calls[0].used, 40);
  EXPECT_TRUE(SameRecords(calls[0].records, expected));
}

// The case's mode travels as the slot's mark, the first parameter byte. Mode 0 is the control:
// with the same module and an intact list, the run goes on to the recorder.
TEST_F(RuleRunner, AModuleThatReportsSuccessWithABrokenListFails) {
  Install(QV_FAKE_RULE_BREAKER, 30);
  Install(QV_FAKE_RULE_RECORDER, 17);
  struct Case {
    uint8_t mode;
    const char* what;
    ErrorCode code;
  };
  for (const Case& c : {Case{0, "nothing broken", ErrorNone}, Case{1, "a used size of no whole record", ErrorNoMemory},
                        Case{2, "a used size beyond the capacity", ErrorNoMemory},
                        Case{3, "no end record at the end", ErrorNoMemory},
                        Case{4, "the list freed and its handle cleared", ErrorNoMemory},
                        Case{5, "a capacity beyond the block", ErrorNoMemory}}) {
    SCOPED_TRACE(c.what);
    // The cases share one module folder, so the log of the previous case has to go before the
    // calls are counted.
    DeleteFileA(qvtest::RuleCallLogPath(modules.path()).c_str());
    RuleSlotTable slots;
    slots[0] = Slot(30, c.mode);
    slots[1] = Slot(17);
    TestEventList list(kSmallList);
    EXPECT_EQ(Run(slots, list), c.code);
    // The recorder in slot 1 runs only after an intact list; a broken one must be caught before
    // the next module gets it.
    EXPECT_EQ(Calls().size(), c.code == ErrorNone ? 1u : 0u);
    // Mode 4 leaves a null handle, which has no lock count to ask for.
    if (list.handle) {
      EXPECT_EQ(GlobalFlags(list.handle) & GMEM_LOCKCOUNT, 0u);  // looked at, unlocked again
    }
  }
}

TEST_F(RuleRunner, WithoutAModuleFolderNoModuleCanBeLoaded) {
  // The module is there in the scratch folder, so the load error comes from the directory being
  // reset and not from a missing file.
  Install(QV_FAKE_RULE_RECORDER, 17);
  SetModuleDirectory("");
  RuleSlotTable slots;
  slots[0] = Slot(17);
  TestEventList list(kSmallList);
  EXPECT_EQ(Run(slots, list), ErrorCantLoadRuleFile);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace qv
