#pragma once
// Runs code so that a processor fault inside it comes back as false instead
// of ending the host's process. GCC has no __try: a vectored exception
// handler sends the faulting thread to a landing that jumps back to the
// frame of RunCatchingFaults.
//
// Caught, on the catching thread only: access violations, in-page errors,
// misalignment, array bounds, illegal and privileged instructions, integer
// division by zero and overflow, and floating-point traps.
// Not caught: a stack overflow (its guard page is spent, so the thread
// cannot safely go on), software exceptions raised with RaiseException
// (GCC's own C++ exceptions on x64 travel that way and must reach their
// catch), breakpoints, and faults on other threads.
// The frames between the fault and RunCatchingFaults are abandoned without
// their destructors: the code may hold only what its caller can release
// afterwards. Catches on different threads do not disturb each other (two
// filters may call the same module from two host threads); up to 64 threads
// at a time, beyond which the code is refused. Catches do not nest within
// one thread except inside a FaultCatchPause, and the body must not throw.
namespace qv {

bool RunCatchingFaults(void (*body)(void* context), void* context);

// Steps this thread out of its catch for as long as it lives: a modal
// dialog's loop runs the host's window procedures and system code, which
// handle their own faults and must not land in ours. A rule call nested
// through that loop catches its own faults; the outer catch is back when
// the pause ends.
class FaultCatchPause {
 public:
  FaultCatchPause();
  ~FaultCatchPause();
  FaultCatchPause(const FaultCatchPause&) = delete;
  FaultCatchPause& operator=(const FaultCatchPause&) = delete;

 private:
  void* landing_;  // the catch stepped out of, or none
};

template <typename Body>
bool RunCatchingFaults(Body& body) {
  return RunCatchingFaults([](void* context) { (*static_cast<Body*>(context))(); }, &body);
}

}  // namespace qv
