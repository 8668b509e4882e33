#pragma once
// The preset classes of the test MFX filter mfx_test_filter.dll, its test
// page, and the control through which a test in the same process sets how
// the filter and its page behave and reads what was called. The control is
// its own class, reached through DllGetClassObject of the loaded DLL.
#include <objbase.h>

#include <cstdint>

namespace qvtest {

// The good filter is CLSID_TestMfxFilter (test_filter_probe.h).
inline constexpr CLSID CLSID_TestFilterNoPages = {0xD914E603, 0xB603, 0x423E, {0xB3, 0x0C, 0x06, 0x0C, 0xCF, 0x49, 0xEA, 0x35}};
inline constexpr CLSID CLSID_TestFilterConnectRefuses = {0x197A8352, 0xE4B0, 0x49D0, {0xAF, 0x19, 0x0C, 0x64, 0xED, 0x94, 0x7F, 0x9A}};
inline constexpr CLSID CLSID_TestFilterCreateFails = {0x7A725F17, 0xA848, 0x4C69, {0xA3, 0x47, 0xE5, 0xE7, 0x44, 0x9F, 0xA2, 0x1E}};
inline constexpr CLSID CLSID_TestFilterCreateFaults = {0x72D91CD2, 0xEBDB, 0x44BF, {0xB8, 0x4C, 0x18, 0x98, 0xF8, 0xA5, 0xD7, 0xC7}};
inline constexpr CLSID CLSID_TestFilterReleaseFaults = {0x39ACEB73, 0xA4DE, 0x4651, {0x88, 0x66, 0xFC, 0x40, 0x96, 0x9D, 0xE6, 0x15}};
// Answers IMfxDirectOutputClient with a client object of its own, which
// keeps the output it is handed until the filter disconnects.
inline constexpr CLSID CLSID_TestFilterDirectOutput = {0x11E190C4, 0x511C, 0x4CAF, {0x9F, 0x98, 0x94, 0xEC, 0x3A, 0x1F, 0x74, 0xBD}};
// One of the identifiers the adapter never offers.
inline constexpr CLSID CLSID_TestFilterExcluded = {0xDE6BF21E, 0x1691, 0x45D0, {0xB8, 0xFC, 0xE1, 0x54, 0x80, 0xA4, 0xA5, 0xB6}};
inline constexpr CLSID CLSID_TestPage = {0x75F440A8, 0x116A, 0x4F10, {0xBC, 0xF6, 0xAC, 0xEB, 0xF1, 0xB6, 0x7D, 0xEF}};
inline constexpr CLSID CLSID_TestFilterControl = {0x728EE824, 0xADBF, 0x45BF, {0x88, 0x7F, 0x85, 0x8D, 0x77, 0xB1, 0x07, 0xFA}};

enum class FaultSite : int32_t {
  None, Connect, Disconnect, OnInput, OnEvents, OnLoop, OnStop, OnStart, PageActivate, PageDeactivate,
  PageCreate,  // the page cannot be made (a failure, not a fault)
};
// Never a GCC throw: it cannot cross a foreign frame.
enum class FaultKind : int32_t { AccessViolation, ForeignThrow };
enum class InputMode : int32_t { Pass, Empty, Two, Fail };

struct TestFilterSettings {
  FaultSite faultSite;
  FaultKind faultKind;
  InputMode inputMode;
  HRESULT eventsResult;  // what OnEvents answers after echoing its input
  HRESULT sizeMaxResult;
  int32_t sizeMax;       // GetSizeMax's answer
  HRESULT saveResult;
  int32_t saveSize;      // bytes Save writes
  int32_t loadRefuses;
  int32_t pageWidth, pageHeight;
  COLORREF pageColour;
  int32_t sendNowInEvents;  // OnEvents sends a note (key 61, velocity 99 at `from`) through its client's output
};

inline TestFilterSettings DefaultTestFilterSettings() {
  return TestFilterSettings{FaultSite::None, FaultKind::AccessViolation, InputMode::Pass, S_OK, S_OK, 636, S_OK,
                            636, 0, 320, 240, RGB(0x20, 0xA0, 0x60), 0};
}

// What the filters and pages of the DLL were asked, one line per call, in order.
struct TestFilterLog {
  int32_t count;
  char lines[512][64];
};

struct ITestFilterControl : public IUnknown {
  virtual TestFilterSettings* STDMETHODCALLTYPE Settings() = 0;  // live; Reset restores the defaults
  virtual TestFilterLog* STDMETHODCALLTYPE Log() = 0;
  virtual void STDMETHODCALLTYPE Reset() = 0;                     // settings and log
  virtual int32_t STDMETHODCALLTYPE LiveObjects() = 0;            // filters and pages
  virtual int32_t STDMETHODCALLTYPE LastFilterDirty() = 0;
  virtual HWND STDMETHODCALLTYPE PageWindow() = 0;                // of the active page, or none
};

}  // namespace qvtest
