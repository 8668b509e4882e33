/*
 * Runs small rules that fault, throw or return through GuardedRuleCall and checks that a failed
 * call yields 0 and leaves the caller's list unlocked, or gone if the rule had freed it. The rules
 * lock the list through the seam and then fail on purpose without unlocking, so the release has to
 * come from the guard. Further tests nest one guarded call inside another, run guards on two
 * threads, and drive WindowsRuleSeam directly against a real global memory block, including a
 * growth that is made to fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "event_record_printing.h"
#include "guarded_rule_call.h"
#include "import_patch.h"
#include "processor_fault_catch.h"
#include "rule_module_harness.h"
#include "windows_rule_seam.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;
using qvtest::ImportPatch;

// Address 16 lies in the lowest part of the address space, which Windows keeps unmapped. Being
// volatile, this and the zero below are read at run time, so the compiler cannot work out the
// fault in advance.
volatile uintptr_t g_unmapped = 16;
volatile int g_zero = 0;

// Returns 7 only after a successful lock, so a 7 tells a completed rule apart from a failed call,
// which gives 0.
int32_t LocksAndReturns(const RuleCall&, RuleSeam& seam) {
  if (!seam.LockList()) return 0;
  seam.UnlockList();
  return 7;
}

// The write faults while the lock is held. The 1 behind it is never reached in a guarded call that
// works; seeing it would mean the fault had passed unnoticed.
int32_t LocksAndTouchesUnmappedMemory(const RuleCall&, RuleSeam& seam) {
  seam.LockList();
  *reinterpret_cast<volatile int*>(g_unmapped) = 1;
  return 1;
}

int32_t LocksAndDividesByZero(const RuleCall&, RuleSeam& seam) {
  seam.LockList();
  return 10 / g_zero;
}

int32_t LocksAndThrows(const RuleCall&, RuleSeam& seam) {
  seam.LockList();
  throw std::runtime_error("rule failed");
}

// Three work buffers are still held when the fault comes. Writing index 999 uses the last byte of
// each 1000-byte buffer.
int32_t HoldsWorkBuffersAndFaults(const RuleCall&, RuleSeam& seam) {
  for (int i = 0; i < 3; ++i) static_cast<char*>(seam.AllocateWork(1000))[999] = 1;
  seam.LockList();
  *reinterpret_cast<volatile int*>(g_unmapped) = 1;
  return 1;
}

// By the time of the fault the block is freed and the handle cleared, so the cleanup has no list
// left to unlock.
int32_t FreesTheListAndFaults(const RuleCall&, RuleSeam& seam) {
  seam.LockList();
  seam.FreeList();
  *reinterpret_cast<volatile int*>(g_unmapped) = 1;
  return 1;
}

class GuardedRuleCallTest : public ::testing::Test {
 protected:
  // The list's handle, capacity and used size go in by address, so a test can see in the fixture
  // what a call did to them. The rules above ignore their RuleCall, so the remaining arguments do
  // not affect what they return.
  int32_t Call(RuleFunction rule) {
    return GuardedRuleCall(rule, nullptr, nullptr, &list.handle, &list.capacity, &list.used, &amounts, &amounts,
                           0x0204, 120, 11);
  }
  GlobalEventList list{{MakeNote(0, 60, 100, 10, 0)}, 10};
  FeatureAmounts amounts{};
};

TEST_F(GuardedRuleCallTest, PassesTheRulesResultOn) {
  EXPECT_EQ(Call(LocksAndReturns), 7);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(GuardedRuleCallTest, AnAccessViolationFailsTheCallAndUnlocksTheList) {
  EXPECT_EQ(Call(LocksAndTouchesUnmappedMemory), 0);
  EXPECT_EQ(list.LockCount(), 0u);
  ASSERT_NE(list.handle, nullptr);
  // The note and the end record: the list outlives the failed call with both records.
  EXPECT_EQ(list.Records().size(), 2u);
}

TEST_F(GuardedRuleCallTest, ADivisionByZeroFailsTheCallAndUnlocksTheList) {
  EXPECT_EQ(Call(LocksAndDividesByZero), 0);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(GuardedRuleCallTest, AnExceptionFailsTheCallAndUnlocksTheList) {
  EXPECT_EQ(Call(LocksAndThrows), 0);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(GuardedRuleCallTest, AFaultWithWorkBuffersHeldFailsTheCall) {
  EXPECT_EQ(Call(HoldsWorkBuffersAndFaults), 0);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(GuardedRuleCallTest, AFaultAfterTheListWasFreedLeavesItGone) {
  EXPECT_EQ(Call(FreesTheListAndFaults), 0);
  EXPECT_EQ(list.handle, nullptr);
}

TEST_F(GuardedRuleCallTest, TheCallersStateSurvivesRepeatedFaults) {
  // Values the optimiser keeps in callee-saved registers across the calls.
  int64_t sum = 0;
  double product = 1.0;
  for (int i = 1; i <= 20; ++i) {
    // Odd rounds fault and add 0, even rounds add 7: ten of them make 70, and the i from 1 to 20
    // add 210.
    sum += Call(i % 2 ? LocksAndTouchesUnmappedMemory : LocksAndReturns) + i;
    product *= 1.5;
  }
  EXPECT_EQ(sum, 10 * 7 + 210);
  EXPECT_DOUBLE_EQ(product, 3325.256730079651);
  EXPECT_EQ(list.LockCount(), 0u);
  // Ordinary C++ throwing and catching must still work on this thread after ten caught faults.
  EXPECT_THROW(throw std::runtime_error("after the guard"), std::runtime_error);
}

// As a modal loop inside a rule would: the rule steps out of its guard,
// a rule called through the loop faults in a guard of its own, and the
// outer guard holds again afterwards.
GlobalEventList* g_nestedList = nullptr;
// Starts at a value that neither outcome produces, so the 0 expected later proves that the nested
// call ran.
int32_t g_nestedResult = -1;

int32_t PausesForANestedFaultingCall(const RuleCall&, RuleSeam& seam) {
  seam.LockList();
  {
    // Lives only until the closing brace, so the outer guard is in force again before the write
    // that follows the block. The outer list stays locked throughout the nested call.
    FaultCatchPause pause;
    FeatureAmounts amounts{};
    g_nestedResult = GuardedRuleCall(LocksAndTouchesUnmappedMemory, nullptr, nullptr, &g_nestedList->handle,
                                     &g_nestedList->capacity, &g_nestedList->used, &amounts, &amounts, 0x0204, 120, 11);
  }
  *reinterpret_cast<volatile int*>(g_unmapped) = 1;
  return 1;
}

TEST_F(GuardedRuleCallTest, ACallNestedInAPauseHasItsOwnGuardAndTheOuterOneHoldsAfter) {
  GlobalEventList nested({MakeNote(0, 60, 100, 10, 0)}, 10);
  g_nestedList = &nested;
  EXPECT_EQ(Call(PausesForANestedFaultingCall), 0);
  EXPECT_EQ(g_nestedResult, 0);
  EXPECT_EQ(nested.LockCount(), 0u);
  EXPECT_EQ(list.LockCount(), 0u);
  EXPECT_EQ(Call(LocksAndReturns), 7);
}

// Each thread has its own list and failure counter, and the counters are read only after both
// joins, so the calls share no test data. Half of the 200 calls on each thread fault, which makes
// guards on both threads likely to overlap.
TEST(GuardedRuleCallThreads, GuardsOnTwoThreadsKeepTheirOwnLandings) {
  auto calls = [](int& failures) {
    GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
    FeatureAmounts amounts{};
    for (int i = 0; i < 200; ++i) {
      const RuleFunction rule = i % 2 ? LocksAndTouchesUnmappedMemory : LocksAndReturns;
      const int32_t expected = i % 2 ? 0 : 7;
      if (GuardedRuleCall(rule, nullptr, nullptr, &list.handle, &list.capacity, &list.used, &amounts, &amounts,
                          0x0204, 120, 11) != expected ||
          list.LockCount() != 0)
        ++failures;
    }
  };
  int failuresA = 0, failuresB = 0;
  std::thread a(calls, std::ref(failuresA));
  std::thread b(calls, std::ref(failuresB));
  a.join();
  b.join();
  EXPECT_EQ(failuresA, 0);
  EXPECT_EQ(failuresB, 0);
}

TEST(WindowsRuleSeam, LocksUnlocksAndFreesTheCallersBlock) {
  GlobalEventList list({}, 0);
  // The seam gets the address of the handle, not its value, so that FreeList can clear the
  // caller's copy.
  WindowsRuleSeam seam(&list.handle);
  uint8_t* base = seam.LockList();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(list.LockCount(), 1u);
  seam.UnlockList();
  EXPECT_EQ(list.LockCount(), 0u);
  seam.ReleaseAfterAbort();  // not locked: nothing more to unlock
  EXPECT_EQ(list.LockCount(), 0u);
  ASSERT_NE(seam.LockList(), nullptr);
  seam.FreeList();
  EXPECT_EQ(list.handle, nullptr);
}

TEST(WindowsRuleSeam, GrowsTheLockedBlockKeepingItsRecordsAndOneLock) {
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  WindowsRuleSeam seam(&list.handle);
  ASSERT_NE(seam.LockList(), nullptr);
  uint8_t* base = seam.GrowList(2 * size_t(list.capacity), list.capacity);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(list.LockCount(), 1u);
  // GlobalSize may report more than was asked for; capacity has to carry that real size, not the
  // requested double.
  EXPECT_EQ(SIZE_T(list.capacity), GlobalSize(list.handle));
  EXPECT_GE(list.capacity, 2 * kEventBufferStep);
  // Locking again returns the block's current address and adds a second lock, which the next line
  // takes back so that the seam's own unlock ends at 0.
  EXPECT_EQ(GlobalLock(list.handle), base);
  GlobalUnlock(list.handle);
  seam.UnlockList();
  EXPECT_EQ(list.LockCount(), 0u);
  EXPECT_EQ(list.Records(), (std::vector<EventRecord>{MakeNote(0, 60, 100, 10, 0), MakeMeta(10, MetaEnd, 0)}));
}

// Matches GlobalReAlloc in signature and calling convention, as it is called in its place. Null is
// that function's sign of failure, and the old block then still exists, so GrowList must free it
// itself.
HGLOBAL WINAPI RefusedReAlloc(HGLOBAL, SIZE_T, UINT) { return nullptr; }

TEST(WindowsRuleSeam, AFailedGrowthFreesTheBlockAndClearsTheHandle) {
  GlobalEventList list({MakeNote(0, 60, 100, 10, 0)}, 10);
  WindowsRuleSeam seam(&list.handle);
  const ImportPatch refused(GetModuleHandleW(nullptr), "KERNEL32.dll", "GlobalReAlloc",
                            reinterpret_cast<const void*>(&RefusedReAlloc));
  // Without the replacement the real function could grow the block and the failure path would not
  // run.
  ASSERT_TRUE(refused.applied());
  ASSERT_NE(seam.LockList(), nullptr);
  // A separate copy, so that the last check can show that a failed growth leaves the capacity
  // unwritten.
  int32_t capacity = list.capacity;
  EXPECT_EQ(seam.GrowList(2 * size_t(list.capacity), capacity), nullptr);
  EXPECT_EQ(list.handle, nullptr);
  EXPECT_EQ(capacity, list.capacity);
}

TEST(WindowsRuleSeam, DrawsFromTheRuntimesGenerator) {
  GlobalEventList list({}, 0);
  WindowsRuleSeam seam(&list.handle);
  seam.SeedRandom();
  // The seed comes from the clock, so the draws differ between runs and only their range can be
  // checked.
  for (int i = 0; i < 1000; ++i) {
    const int draw = seam.Random();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, kRandomMax);
  }
}

TEST(WindowsRuleSeam, WorkBuffersAreFreedInAnyOrder) {
  GlobalEventList list({}, 0);
  WindowsRuleSeam seam(&list.handle);
  void* a = seam.AllocateWork(16);
  void* b = seam.AllocateWork(32);
  void* c = seam.AllocateWork(64);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
  // The middle buffer goes first, then the oldest; the null afterwards must be accepted without
  // effect.
  seam.FreeWork(b);
  seam.FreeWork(a);
  seam.FreeWork(nullptr);
  // A size this large would wrap round if anything were added to it, so the request must end in
  // null and not in a tiny buffer.
  EXPECT_EQ(seam.AllocateWork(SIZE_MAX), nullptr);
  // c is left for the seam to free.
}

}  // namespace
}  // namespace qv
