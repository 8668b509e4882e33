#include "show_alert.h"

#include <cstring>

#include "host_identifiers.h"
#include "host_interfaces.h"

namespace pontavo {
namespace {

bool AlertThroughHost(const char* text, IUnknown* hostContext) {
  IHostServices* services = nullptr;
  if (!hostContext ||
      FAILED(hostContext->QueryInterface(AsIid(kIidHostServices), reinterpret_cast<void**>(&services))) || !services)
    return false;
  bool shown = false;
  IHostAlert* alert = nullptr;
  if (SUCCEEDED(services->CreateObject(AsIid(kIidHostAlert), reinterpret_cast<void**>(&alert))) && alert) {
    alert->ShowAlert(text, "OK", 0, 0);
    alert->Release();
    shown = true;
  }
  services->Release();
  return shown;
}

// The file name of the library this code is part of.
void LibraryFileName(char* name, DWORD size) {
  HMODULE module = nullptr;
  char path[MAX_PATH] = "";
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&LibraryFileName), &module);
  GetModuleFileNameA(module, path, sizeof path);
  const char* slash = std::strrchr(path, '\\');
  lstrcpynA(name, slash ? slash + 1 : path, int(size));
}

}  // namespace

void ShowAlert(const char* text, IUnknown* hostContext) {
  if (AlertThroughHost(text, hostContext)) return;
  char caption[MAX_PATH];
  LibraryFileName(caption, sizeof caption);
  MessageBoxA(nullptr, text, caption, MB_ICONWARNING | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace pontavo
