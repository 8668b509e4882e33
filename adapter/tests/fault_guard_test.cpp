/*
 * Runs faulting callables through Guarded and checks that it returns false for an access violation
 * and for codes raised with RaiseException, and true when the callable returns normally. Guards
 * may be nested, and a fault taken by an inner one leaves the outer callable running.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "fault_guard.h"

namespace pontavo {
namespace {

constexpr DWORD kForeignCxxThrow = 0xE06D7363;

// The volatile keeps the compiler from dropping the store, so the write to address 0 really
// faults.
void AccessViolation() { *static_cast<volatile int*>(nullptr) = 1; }

void ForeignThrow() { RaiseException(kForeignCxxThrow, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

TEST(FaultGuard, TakesProcessorFaultsAndSoftwareExceptions) {
  const struct {
    const char* what;
    void (*raise)();
  } rows[] = {{"access violation", AccessViolation},
              {"foreign C++ throw", ForeignThrow},
              {"software exception", [] { RaiseException(0x20000001, 0, 0, nullptr); }}};
  for (const auto& row : rows) {
    int stepsDone = 0;
    EXPECT_FALSE(Guarded([&] {
      // Reaches 1 before the fault and would be 2 if execution resumed after it.
      ++stepsDone;
      row.raise();
      ++stepsDone;
    })) << row.what;
    EXPECT_EQ(stepsDone, 1) << row.what;  // the steps done stay done
  }
  int calls = 0;
  EXPECT_TRUE(Guarded([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
}

TEST(FaultGuard, NestsTheInnerTakingItsOwn) {
  bool inner = true, afterInner = false;
  const bool outer = Guarded([&] {
    // Taken by the inner guard, so the lambda goes on to its own fault, which the outer guard
    // takes.
    inner = Guarded(AccessViolation);
    afterInner = true;
    ForeignThrow();
  });
  EXPECT_FALSE(inner);
  EXPECT_TRUE(afterInner);
  EXPECT_FALSE(outer);
  // The chain is whole again: a later guard still works.
  EXPECT_FALSE(Guarded(AccessViolation));
}

}  // namespace
}  // namespace pontavo
