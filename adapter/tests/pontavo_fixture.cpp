#include "pontavo_fixture.h"

#include <cstdio>

#include "wine_paths.h"

namespace pontavo {
namespace {

bool RegisterTestFilterOnce() {
  static bool registered = false;
  if (registered) return true;
  std::string command = "regsvr32.exe /s \"" + qvtest::WindowsPath(QV_TEST_FILTER_DLL) + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
    return false;
  WaitForSingleObject(process.hProcess, 30000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  registered = code == 0;
  return registered;
}

}  // namespace

std::string ClassIdName(const CLSID& id) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
  return text;
}

void PontavoTest::SetUp() {
  if (initialiseCom) comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ASSERT_TRUE(RegisterTestFilterOnce());
  filterLibrary_ = LoadLibraryA(qvtest::WindowsPath(QV_TEST_FILTER_DLL).c_str());
  ASSERT_TRUE(filterLibrary_);
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(filterLibrary_, "DllGetClassObject")));
  ASSERT_EQ(get(qvtest::CLSID_TestFilterControl, IID_IUnknown, reinterpret_cast<void**>(&control)), S_OK);
  control->Reset();
  CleanScene();
  host = std::make_unique<qvtest::TestModuleHost>();
}

void PontavoTest::TearDown() {
  for (IUnknown* object : toRelease) object->Release();
  toRelease.clear();
  Unload();
  if (host) {
    EXPECT_TRUE(host->Outstanding().empty());
    EXPECT_TRUE(host->badReleases.empty());
    EXPECT_TRUE(host->CountsAtStart());
  }
  if (control) {
    EXPECT_EQ(control->LiveObjects(), 0);
  }
  CleanScene();
  if (filterLibrary_) FreeLibrary(filterLibrary_);
  if (comInitialised_) CoUninitialize();
}

void PontavoTest::CleanScene() {
  scene.DeleteTree(HKEY_LOCAL_MACHINE, kFiltersKey);
  scene.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
}

void PontavoTest::RegisterFilter(const CLSID& id, const char* verdict) {
  const std::string name = ClassIdName(id);
  ASSERT_TRUE(scene.CreateKey(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\" + name));
  if (verdict) {
    ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, kVerifiedKey, name.c_str(), verdict));
  }
}

bool PontavoTest::Load(const std::string& path) {
  SetLastError(0);
  library = LoadLibraryA(path.empty() ? qvtest::WindowsPath(QV_PONTAVO_DLL).c_str() : path.c_str());
  loadError = GetLastError();
  if (!library) return false;
  using GetFactory = IModuleFactory*(__cdecl*)();
  auto get = reinterpret_cast<GetFactory>(reinterpret_cast<void*>(GetProcAddress(library, "GetPluginFactory")));
  factory = get ? get() : nullptr;
  return factory != nullptr;
}

void PontavoTest::Unload() {
  if (factory) factory->Release();
  factory = nullptr;
  if (library) FreeLibrary(library);
  library = nullptr;
}

IMidiModule* PontavoTest::CreateModule(const CLSID& id) {
  IMidiModule* module = nullptr;
  EXPECT_EQ(factory->CreateModule(id, AsIid(kIidMidiModule), reinterpret_cast<void**>(&module)), S_OK);
  return module;
}

IMidiModule* PontavoTest::OpenModule(const CLSID& id) {
  IMidiModule* module = CreateModule(id);
  if (module) {
    EXPECT_EQ(module->Open(host->context()), S_OK);
  }
  return module;
}

std::vector<std::string> PontavoTest::Calls() const {
  std::vector<std::string> lines;
  const qvtest::TestFilterLog* log = control->Log();
  for (int32_t i = 0; i < log->count; ++i) lines.push_back(log->lines[i]);
  return lines;
}

}  // namespace pontavo
