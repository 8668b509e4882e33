#pragma once
// What the objects of the test filter DLL share: the settings a test made,
// the call log, the live-object count, and the faults raised on request.
#include <objbase.h>

#include "test_filter_control.h"

namespace testfilter {

qvtest::TestFilterSettings& Settings();
qvtest::TestFilterLog& CallLog();
// Safe on any thread: filters of two modules may run at once.
void LogCall(const char* format, ...);
void ObjectMade();
void ObjectGone();
int32_t LiveObjects();
// Raises the chosen kind of fault when `site` is the chosen site.
void FaultAt(qvtest::FaultSite site);
void RaiseFault();

extern int32_t g_lastFilterDirty;
extern HWND g_pageWindow;

enum class Preset { Good, NoPages, ConnectRefuses, CreateFails, CreateFaults, ReleaseFaults, Excluded, DirectOutput };
IUnknown* NewFilter(Preset preset);  // one reference, or none
IUnknown* NewPage();

}  // namespace testfilter
