/*
 * Runs callables that fault through RunInExceptionFrame and checks its result: false when the
 * callable raised, true when it ran to its end. A nested frame takes the inner fault, and the
 * outer callable carries on until its own.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "exception_frame_guard.h"

namespace pontavo {
namespace {

constexpr DWORD kForeignCxxThrow = 0xE06D7363;

// The volatile access keeps the compiler from dropping the write through the null pointer.
void AccessViolation() { *static_cast<volatile int*>(nullptr) = 1; }

void ForeignThrow() { RaiseException(kForeignCxxThrow, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

TEST(ExceptionFrameGuard, TakesProcessorFaultsAndSoftwareExceptions) {
  const struct {
    const char* what;
    void (*raise)();
  } rows[] = {{"access violation", AccessViolation},
              {"foreign C++ throw", ForeignThrow},
              {"software exception", [] { RaiseException(0x20000001, 0, 0, nullptr); }}};
  for (const auto& row : rows) {
    // Counted once before the raise and once after it, so 1 shows that the callable was left at
    // the raise.
    int stepsDone = 0;
    EXPECT_FALSE(RunInExceptionFrame([&] {
      ++stepsDone;
      row.raise();
      ++stepsDone;
    })) << row.what;
    EXPECT_EQ(stepsDone, 1) << row.what;  // the steps done stay done
  }
  int calls = 0;
  EXPECT_TRUE(RunInExceptionFrame([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
}

TEST(ExceptionFrameGuard, NestsTheInnerTakingItsOwn) {
  // Both start as the opposite of what is expected, so a callable that never ran cannot pass.
  bool inner = true, afterInner = false;
  const bool outer = RunInExceptionFrame([&] {
    inner = RunInExceptionFrame(AccessViolation);
    afterInner = true;
    ForeignThrow();
  });
  EXPECT_FALSE(inner);
  EXPECT_TRUE(afterInner);
  EXPECT_FALSE(outer);
  // The chain is whole again: a later guard still works.
  EXPECT_FALSE(RunInExceptionFrame(AccessViolation));
}

}  // namespace
}  // namespace pontavo
