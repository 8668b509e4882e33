// The plug-in module: its application object and the four entry points of
// an in-process COM server.
#include <windows.h>

#include <new>

#include "class_ids.h"
#include "midi_filter_factory.h"
#include "module_objects.h"
#include "prop_page_factory.h"
#include "registration.h"
#include "sample_app.h"

namespace {

// As a global it is constructed by the runtime's start-up before the body of DllMain runs, so
// Start can be called there.
qv::CMFCSampleApp theApp;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  DisableThreadLibraryCalls(instance);
  // Returning FALSE on process attach makes the load of the module fail.
  return theApp.Start(instance) ? TRUE : FALSE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, LPVOID* out) {
  // The null test precedes the write through out; clearing it then leaves null on the early error
  // exits.
  if (!out) return E_POINTER;
  *out = nullptr;
  IClassFactory* factory = nullptr;
  if (IsEqualCLSID(classId, qv::CLSID_MidiFilter))
    factory = new (std::nothrow) qv::CMidiFilterFactory;
  else if (IsEqualCLSID(classId, qv::CLSID_MidiFilterPropPage))
    factory = new (std::nothrow) qv::CPropPageFactory;
  else
    return CLASS_E_CLASSNOTAVAILABLE;
  // The nothrow form of new gives null here instead of throwing an exception across the COM
  // boundary.
  if (!factory) return E_OUTOFMEMORY;
  return qv::HandOutNewObject(factory, iid, out);
}

// S_OK permits COM to unload the module; S_FALSE keeps it loaded.
STDAPI DllCanUnloadNow() { return qv::ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return qv::RegisterServer(theApp.modulePath()); }

STDAPI DllUnregisterServer() { return qv::UnregisterServer(); }
