/*
 * Registers a filter DLL by running regsvr32 as a child process, and sets up the registry keys
 * that offer chosen filters. The filter key and its verification value get the same name, made
 * from the class identifier by ClassIdName. The scene's keys are handled through one object made
 * with the 32-bit view flag.
 */
#include "test_filter_registration.h"

#include <cstdio>

#include "registry_scene.h"

namespace pontavo {
namespace {

const qvtest::RegistryScene kScene{KEY_WOW64_32KEY};

}  // namespace

bool RunRegsvr32(const std::string& regsvr32, const std::string& windowsPath) {
  std::string command = regsvr32 + " /s \"" + windowsPath + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
    return false;
  WaitForSingleObject(process.hProcess, 30000);
  // Starts as a failure, so a failed query answers false. A process still running after the 30
  // seconds reports STILL_ACTIVE (259), which is not 0 either.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return code == 0;
}

bool RegisterTestFilterOnce(const std::string& windowsPath) {
  static bool registered = false;
  // Only a success is remembered; after a failure the next call tries again.
  if (!registered) registered = RunRegsvr32("regsvr32.exe", windowsPath);
  return registered;
}

std::string ClassIdName(const CLSID& id) {
  // The braced form has 38 characters, 39 with the closing zero.
  char text[40];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
  return text;
}

void ClearFilterScene() {
  kScene.DeleteTree(HKEY_LOCAL_MACHINE, kFiltersKey);
  kScene.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
}

bool OfferInScene(const CLSID& id, const char* verdict) {
  const std::string name = ClassIdName(id);
  if (!kScene.CreateKey(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\" + name)) return false;
  return !verdict || kScene.SetString(HKEY_LOCAL_MACHINE, kVerifiedKey, name.c_str(), verdict);
}

}  // namespace pontavo
