#include "processor_fault_catch.h"

#include <windows.h>

namespace qv {

namespace {

// Where a catching thread lands after a fault: the jump buffer lives in the
// frame of RunCatchingFaults, which stays alive under the code it runs.
struct Landing {
  void* jump[5];
};

// The threads inside a catch, looked up by the exception handler without
// locks or allocation.
struct CatchingThread {
  volatile LONG threadId;  // 0: free
  Landing* volatile landing;
};
constexpr int kMaxCatchingThreads = 64;
CatchingThread g_catching[kMaxCatchingThreads];

CatchingThread* ClaimEntry(Landing* landing) {
  const LONG self = LONG(GetCurrentThreadId());
  for (CatchingThread& entry : g_catching) {
    if (InterlockedCompareExchange(&entry.threadId, self, 0) == 0) {
      entry.landing = landing;
      return &entry;
    }
  }
  return nullptr;
}

void ReleaseEntry(CatchingThread* entry) {
  entry->landing = nullptr;
  InterlockedExchange(&entry->threadId, 0);
}

CatchingThread* EntryOfThisThread() {
  const LONG self = LONG(GetCurrentThreadId());
  for (CatchingThread& entry : g_catching)
    if (entry.threadId == self) return &entry;
  return nullptr;
}

Landing* LandingOfThisThread() {
  const LONG self = LONG(GetCurrentThreadId());
  for (const CatchingThread& entry : g_catching)
    if (entry.threadId == self) return entry.landing;
  return nullptr;
}

bool IsProcessorFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
      return true;
    default:
      return false;
  }
}

__attribute__((noinline, noreturn)) void LandAfterFault() { __builtin_longjmp(LandingOfThisThread()->jump, 1); }

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  if (!IsProcessorFault(exception->ExceptionRecord->ExceptionCode) || !LandingOfThisThread())
    return EXCEPTION_CONTINUE_SEARCH;
  // Resume in the landing, on the faulting thread's stack below the fault,
  // aligned as at a function's entry.
  CONTEXT* context = exception->ContextRecord;
#if defined(__x86_64__)
  context->Rsp = ((context->Rsp - 256) & ~DWORD64(15)) - 8;
  context->Rip = reinterpret_cast<DWORD64>(&LandAfterFault);
#else
  context->Esp = ((context->Esp - 256) & ~DWORD(15)) - 4;
  context->Eip = reinterpret_cast<DWORD>(&LandAfterFault);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

bool RunCatchingFaults(void (*body)(void* context), void* context) {
  Landing landing;
  // Read again after the jump back: kept in memory, not in registers.
  CatchingThread* volatile entry = ClaimEntry(&landing);
  if (!entry) return false;
  PVOID volatile handler = AddVectoredExceptionHandler(1, OnException);
  if (!handler) {
    ReleaseEntry(entry);
    return false;
  }
  const bool completed = __builtin_setjmp(landing.jump) == 0;
  if (completed) body(context);
  RemoveVectoredExceptionHandler(handler);
  // A pause inside the body may have moved the catch to another entry.
  if (CatchingThread* now = EntryOfThisThread(); now && now->landing == &landing) ReleaseEntry(now);
  return completed;
}

FaultCatchPause::FaultCatchPause() : landing_(nullptr) {
  if (CatchingThread* entry = EntryOfThisThread()) {
    landing_ = entry->landing;
    ReleaseEntry(entry);
  }
}

FaultCatchPause::~FaultCatchPause() {
  if (landing_) ClaimEntry(static_cast<Landing*>(landing_));
}

}  // namespace qv
