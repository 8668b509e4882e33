#pragma once
// Runs code so that a processor fault inside it comes back as false instead
// of ending the host's process. GCC has no __try: a vectored exception
// handler sends the faulting thread to a landing that jumps back to the
// guard's own frame.
//
// Caught, on the guarded thread only: access violations, in-page errors,
// misalignment, array bounds, illegal and privileged instructions, integer
// division by zero and overflow, and floating-point traps.
// Not caught: a stack overflow (its guard page is spent, so the thread
// cannot safely go on), software exceptions raised with RaiseException
// (GCC's own C++ exceptions on x64 travel that way and must reach their
// catch), breakpoints, and faults on other threads.
// The frames between the fault and the guard are abandoned without their
// destructors: the guarded code may hold only what its caller can release
// afterwards. Guards on different threads do not disturb each other (two
// filters may call the same module from two host threads); up to 64 threads
// at a time, beyond which the guard refuses to run the code. Guards do not
// nest within one thread except inside a FaultGuardPause, and the body must
// not throw.
namespace qv {

bool RunCatchingFaults(void (*body)(void* context), void* context);

// Steps this thread out of its guard for as long as it lives: a modal
// dialog's loop runs the host's window procedures and system code, which
// handle their own faults and must not land in ours. A rule call nested
// through that loop takes a guard of its own; the outer guard is back when
// the pause ends.
class FaultGuardPause {
 public:
  FaultGuardPause();
  ~FaultGuardPause();
  FaultGuardPause(const FaultGuardPause&) = delete;
  FaultGuardPause& operator=(const FaultGuardPause&) = delete;

 private:
  void* landing_;  // the guard stepped out of, or none
};

template <typename Body>
bool RunCatchingFaults(Body& body) {
  return RunCatchingFaults([](void* context) { (*static_cast<Body*>(context))(); }, &body);
}

}  // namespace qv
