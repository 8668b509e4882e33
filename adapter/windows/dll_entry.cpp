// pontavo.dll: the scan runs while the library loads, and the load fails
// when no filter can be offered.
#include <windows.h>

#include <new>

#include "filter_scan.h"
#include "module_factory.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return pontavo::scanMfxFilters() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) pontavo::FreeFilterRecords();
  return TRUE;
}

extern "C" pontavo::IModuleFactory* GetPluginFactory() {
  return new (std::nothrow) pontavo::ModuleFactory;
}
