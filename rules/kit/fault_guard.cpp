/*
 * Runs a callback so that a processor fault inside it comes back as false. A vectored handler
 * redirects the faulting thread to a landing function, which jumps back into the guarding frame.
 * The state is one set of globals, so only one guarded call may run at a time.
 */
#include "fault_guard.h"

#include <windows.h>

namespace qv {

namespace {

// The guard's state lives outside its frame: after the jump back, only
// memory can be trusted.
void* g_landing[5];
PVOID g_handler;
volatile DWORD g_guardedThread;
volatile bool g_armed;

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

__attribute__((noinline, noreturn)) void LandAfterFault() { __builtin_longjmp(g_landing, 1); }

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  // Other threads' faults and codes outside the list, such as breakpoints, pass on to the next
  // handler.
  if (!g_armed || GetCurrentThreadId() != g_guardedThread ||
      !IsProcessorFault(exception->ExceptionRecord->ExceptionCode))
    return EXCEPTION_CONTINUE_SEARCH;
  // Disarmed first, so a second fault on the way back is not caught here again.
  g_armed = false;
  // Resume in the landing, on the faulting thread's stack below the fault,
  // aligned as at a function's entry.
  CONTEXT* context = exception->ContextRecord;
#if defined(__x86_64__)
  // Rsp 0x1038 becomes 0xF28: 8 below a multiple of 16, as if a call had just pushed its return
  // address.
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
  g_handler = AddVectoredExceptionHandler(1, OnException);
  if (!g_handler) return false;
  g_guardedThread = GetCurrentThreadId();
  // Zero when first reached, non-zero after the landing's jump. The body's frames are then dropped
  // without running destructors.
  if (__builtin_setjmp(g_landing)) {
    RemoveVectoredExceptionHandler(g_handler);
    return false;
  }
  g_armed = true;
  body(context);
  g_armed = false;
  RemoveVectoredExceptionHandler(g_handler);
  return true;
}

}  // namespace qv
