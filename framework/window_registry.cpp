/*
 * Keeps one table from window handles to their objects, guarded by a mutex. The lock covers the
 * table only: a pointer returned by a lookup does not keep its object alive.
 */
#include "window_registry.h"

#include <mutex>
#include <unordered_map>

namespace fw {
namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<HWND, Window*> windows;
};

Registry& TheRegistry() {
  // Built on first use, so it is ready even for a caller running during static initialization.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterWindow(HWND handle, Window* window) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  // Replaces an existing entry, since Windows may reuse a handle value.
  r.windows[handle] = window;
}

void UnregisterWindow(HWND handle) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.windows.erase(handle);
}

Window* LookupWindow(HWND handle) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto found = r.windows.find(handle);
  return found == r.windows.end() ? nullptr : found->second;
}

}  // namespace fw
