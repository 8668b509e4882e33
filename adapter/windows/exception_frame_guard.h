#pragma once
// Runs a call into a filter so that any exception it lets escape, processor
// faults and software exceptions alike (another compiler's C++ throw
// arrives as one), ends the call instead of the host. The guard is a frame
// handler on the thread's own exception chain: a filter's handlers, lying
// deeper, still see their exceptions first; guards nest; and it works
// inside the library's load notification.
namespace pontavo {

using ExceptionFrameCall = void (*)(void* context);

// True when the call returned, false when an exception ended it.
bool RunCallInExceptionFrame(ExceptionFrameCall call, void* context);

template <typename Body>
bool RunInExceptionFrame(Body&& body) {
  auto call = [&body] { body(); };
  using Call = decltype(call);
  return RunCallInExceptionFrame([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

}  // namespace pontavo
