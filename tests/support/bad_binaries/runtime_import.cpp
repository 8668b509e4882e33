// Linked without -static: needs the MinGW thread runtime DLL beside it.
#include <mutex>
#include <thread>

extern "C" __declspec(dllexport) int RunOnThread() {
  static std::mutex lock;
  int value = 0;
  std::thread worker([&] {
    std::lock_guard<std::mutex> hold(lock);
    value = 1;
  });
  worker.join();
  return value;
}
