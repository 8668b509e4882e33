// The test filter DLL's COM server: one factory per preset class and the
// page, the control class, and the registration of every class with the
// MIDI-filter keys of the filters.
#include <objbase.h>
#include <olectl.h>

#include <cstdio>
#include <new>

#include "test_filter_probe.h"
#include "test_filter_shared.h"

namespace {

using testfilter::Preset;

// One row serves both class creation and registration. For the page, isFilter is false and its
// preset plays no part.
struct ClassEntry {
  const CLSID* id;
  const char* description;
  Preset preset;
  bool isFilter;
};

// The control class is left out on purpose of this table's uses: DllGetClassObject answers it
// separately, and it gets no registry keys.
const ClassEntry kClasses[] = {
    {&qvtest::CLSID_TestMfxFilter, "Test MFX filter", Preset::Good, true},
    {&qvtest::CLSID_TestFilterNoPages, "Test MFX filter without pages", Preset::NoPages, true},
    {&qvtest::CLSID_TestFilterConnectRefuses, "Test MFX filter refusing Connect", Preset::ConnectRefuses, true},
    {&qvtest::CLSID_TestFilterCreateFails, "Test MFX filter failing creation", Preset::CreateFails, true},
    {&qvtest::CLSID_TestFilterCreateFaults, "Test MFX filter faulting in creation", Preset::CreateFaults, true},
    {&qvtest::CLSID_TestFilterReleaseFaults, "Test MFX filter faulting in release", Preset::ReleaseFaults, true},
    {&qvtest::CLSID_TestFilterExcluded, "Test MFX filter never offered", Preset::Excluded, true},
    {&qvtest::CLSID_TestFilterDirectOutput, "Test MFX filter with direct output", Preset::DirectOutput, true},
    {&qvtest::CLSID_TestPage, "Test MFX filter page", Preset::Good, false},
};

const char kFiltersKey[] = "Software\\Cakewalk Music Software\\MIDI Filters";

// Makes objects of one class. Factories are created on first request and kept for the life of the
// DLL, so their counts are constants and they do not enter into DllCanUnloadNow.
class Factory : public IClassFactory {
 public:
  explicit Factory(const ClassEntry& entry) : entry_(entry) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static objects
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (entry_.preset == Preset::CreateFails && entry_.isFilter) return E_FAIL;
    // Raised before any object exists, so nothing is left behind for the live count.
    if (entry_.preset == Preset::CreateFaults && entry_.isFilter) testfilter::RaiseFault();
    // The page's failure is chosen by a setting at run time, not by a class of its own, and it is
    // a plain E_FAIL.
    if (!entry_.isFilter && testfilter::Settings().faultSite == qvtest::FaultSite::PageCreate) return E_FAIL;
    IUnknown* object = entry_.isFilter ? testfilter::NewFilter(entry_.preset) : testfilter::NewPage();
    if (!object) return E_OUTOFMEMORY;
    const HRESULT result = object->QueryInterface(iid, out);
    // Gives back the creator's reference. After a successful query the caller holds the only one;
    // after a refused interface this destroys the object.
    object->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  const ClassEntry& entry_;
};

// Lets a test reach into the DLL: settings and log are handed out as pointers to the live data, so
// changes take effect at the filter's next look. QueryInterface answers with the control whatever
// the iid, so the pointer must be used as ITestFilterControl.
class Control : public qvtest::ITestFilterControl {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  qvtest::TestFilterSettings* STDMETHODCALLTYPE Settings() override { return &testfilter::Settings(); }
  qvtest::TestFilterLog* STDMETHODCALLTYPE Log() override { return &testfilter::CallLog(); }
  // Restores the settings and empties the log by its count alone. Live objects, the last dirty
  // flag and the page window are not touched.
  void STDMETHODCALLTYPE Reset() override {
    testfilter::Settings() = qvtest::DefaultTestFilterSettings();
    testfilter::CallLog().count = 0;
  }
  int32_t STDMETHODCALLTYPE LiveObjects() override { return testfilter::LiveObjects(); }
  int32_t STDMETHODCALLTYPE LastFilterDirty() override { return testfilter::g_lastFilterDirty; }
  HWND STDMETHODCALLTYPE PageWindow() override { return testfilter::g_pageWindow; }
};

Control g_control;

// The text takes 38 characters and a closing zero, so 39 bytes are needed; the callers give 40.
void ClassIdText(const CLSID& id, char* text, size_t size) {
  std::snprintf(text, size, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3,
                id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
}

// Creates the key with any missing parents. A null name sets the key's default value, and the size
// stored includes the closing zero.
bool SetText(HKEY root, const char* path, const char* name, const char* text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) return false;
  const bool set = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  DWORD(strlen(text) + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

// Looks the module up by an address inside it, since a null name would give the executable that
// loaded the DLL. The count is left unchanged, so there is nothing to free.
HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&ThisModule), &module);
  return module;
}

}  // namespace

// The control is handed out directly, without a factory. Other classes are found by comparing ids,
// and the factory is kept at the same index as its row in kClasses.
extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (classId == qvtest::CLSID_TestFilterControl) return g_control.QueryInterface(iid, out);
  static Factory* factories[sizeof kClasses / sizeof kClasses[0]];
  for (size_t i = 0; i < sizeof kClasses / sizeof kClasses[0]; ++i) {
    if (classId != *kClasses[i].id) continue;
    if (!factories[i]) factories[i] = new (std::nothrow) Factory(kClasses[i]);
    return factories[i] ? factories[i]->QueryInterface(iid, out) : E_OUTOFMEMORY;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return testfilter::LiveObjects() == 0 ? S_OK : S_FALSE; }

// Stops at the first key that cannot be written and leaves the earlier ones in place;
// DllUnregisterServer clears them too. It writes under HKEY_LOCAL_MACHINE, so the caller needs the
// rights for that.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  char path[MAX_PATH];
  if (!GetModuleFileNameA(ThisModule(), path, sizeof path)) return SELFREG_E_CLASS;
  for (const ClassEntry& entry : kClasses) {
    char id[40], key[128];
    ClassIdText(*entry.id, id, sizeof id);
    std::snprintf(key, sizeof key, "Software\\Classes\\CLSID\\%s", id);
    char server[160];
    std::snprintf(server, sizeof server, "%s\\InprocServer32", key);
    if (!SetText(HKEY_LOCAL_MACHINE, key, nullptr, entry.description) ||
        !SetText(HKEY_LOCAL_MACHINE, server, nullptr, path) ||
        !SetText(HKEY_LOCAL_MACHINE, server, "ThreadingModel", "Both"))
      return SELFREG_E_CLASS;
    // The page needs only its COM keys; under the filters key it would be listed as a filter.
    if (!entry.isFilter) continue;
    std::snprintf(key, sizeof key, "%s\\%s", kFiltersKey, id);
    if (!SetText(HKEY_LOCAL_MACHINE, key, nullptr, entry.description)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

// Results are ignored, so it also works after a partial registration, and for the page, which has
// no filters key. The whole tree is deleted because the class key has InprocServer32 below it.
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  for (const ClassEntry& entry : kClasses) {
    char id[40], key[128];
    ClassIdText(*entry.id, id, sizeof id);
    std::snprintf(key, sizeof key, "Software\\Classes\\CLSID\\%s", id);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key);
    std::snprintf(key, sizeof key, "%s\\%s", kFiltersKey, id);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key);
  }
  return S_OK;
}
