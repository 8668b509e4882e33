/*
 * Holds the module's one set of settings, call log and live-object count; FaultAt reads the
 * settings at call time, so a test must choose the site before the call.
 */
#include "test_filter_shared.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace testfilter {
namespace {

qvtest::TestFilterSettings g_settings = qvtest::DefaultTestFilterSettings();
qvtest::TestFilterLog g_log;
volatile LONG g_live = 0;
std::mutex g_logLock;

}  // namespace

int32_t g_lastFilterDirty = 0;
HWND g_pageWindow = nullptr;

qvtest::TestFilterSettings& Settings() { return g_settings; }

qvtest::TestFilterLog& CallLog() { return g_log; }

void LogCall(const char* format, ...) {
  std::lock_guard<std::mutex> hold(g_logLock);
  // A full log drops further calls, which keeps count a valid number of filled lines.
  if (g_log.count < int32_t(sizeof g_log.lines / sizeof g_log.lines[0])) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_log.lines[g_log.count], sizeof g_log.lines[0], format, args);
    va_end(args);
    ++g_log.count;
  }
}

void ObjectMade() { InterlockedIncrement(&g_live); }

void ObjectGone() { InterlockedDecrement(&g_live); }

int32_t LiveObjects() { return g_live; }

void RaiseFault() {
  // ForeignThrow leaves through RaiseException; any other kind reaches the null write, where
  // volatile keeps the compiler from dropping the store.
  if (g_settings.faultKind == qvtest::FaultKind::ForeignThrow)
    RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  *static_cast<volatile int*>(nullptr) = 1;
}

void FaultAt(qvtest::FaultSite site) {
  if (g_settings.faultSite == site) RaiseFault();
}

}  // namespace testfilter
