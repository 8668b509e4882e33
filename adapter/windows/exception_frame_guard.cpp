#include "exception_frame_guard.h"

#include <windows.h>

namespace pontavo {
namespace {

// The registration record first, so that the frame the system hands the
// handler is the whole guard.
struct GuardFrame {
  EXCEPTION_REGISTRATION_RECORD record;
  void* resume[5];  // __builtin_setjmp's buffer
};

// The head of the thread's chain is the first word of its information block.
EXCEPTION_REGISTRATION_RECORD* ChainHead() {
  EXCEPTION_REGISTRATION_RECORD* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

void SetChainHead(EXCEPTION_REGISTRATION_RECORD* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

extern "C" EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* exception, void* frame, CONTEXT*, void*) {
  if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  auto* guard = static_cast<GuardFrame*>(frame);
  // Let the frames inside the guard clean up, then resume after the call.
  RtlUnwind(&guard->record, nullptr, exception, nullptr);
  SetChainHead(guard->record.Next);
  __builtin_longjmp(guard->resume, 1);
}

}  // namespace

bool RunCallInExceptionFrame(ExceptionFrameCall call, void* context) {
  GuardFrame guard;
  guard.record.Next = ChainHead();
  guard.record.Handler = reinterpret_cast<PEXCEPTION_ROUTINE>(&GuardHandler);
  if (__builtin_setjmp(guard.resume)) return false;
  SetChainHead(&guard.record);
  call(context);
  SetChainHead(guard.record.Next);
  return true;
}

}  // namespace pontavo
