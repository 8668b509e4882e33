/*
 * Builds and takes down what each scenario needs: COM on the test thread, the test filter's
 * library with its control, an empty registry scene and a host. Load and Unload then bracket the
 * library under test, and modules come from its factory in between. The teardown runs in the
 * opposite direction and checks that no host reference or filter object is left over.
 */
#include "pontavo_fixture.h"

#include "wine_paths.h"

namespace pontavo {

void PontavoTest::SetUp() {
  if (initialiseCom) comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  ASSERT_TRUE(RegisterTestFilterOnce(qvtest::WindowsPath(QV_TEST_FILTER_DLL)));
  filterLibrary_ = LoadLibraryA(qvtest::WindowsPath(QV_TEST_FILTER_DLL).c_str());
  ASSERT_TRUE(filterLibrary_);
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(filterLibrary_, "DllGetClassObject")));
  ASSERT_EQ(get(qvtest::CLSID_TestFilterControl, IID_IUnknown, reinterpret_cast<void**>(&control)), S_OK);
  control->Reset();
  ClearFilterScene();
  host = std::make_unique<qvtest::TestModuleHost>();
}

void PontavoTest::TearDown() {
  // The library goes first so that the references it held are given back before the host and the
  // control are asked for their counts.
  Unload();
  if (host) {
    EXPECT_TRUE(host->Outstanding().empty());
    EXPECT_TRUE(host->badReleases.empty());
    EXPECT_TRUE(host->CountsAtStart());
  }
  if (control) {
    EXPECT_EQ(control->LiveObjects(), liveObjectsLeft);
  }
  ClearFilterScene();
  // The control's code lives in this library, so it is freed only after the last use of the
  // control.
  if (filterLibrary_) FreeLibrary(filterLibrary_);
  if (comInitialised_) CoUninitialize();
}

void PontavoTest::RegisterFilter(const CLSID& id, const char* verdict) {
  ASSERT_TRUE(OfferInScene(id, verdict));
}

// A successful load must be followed by Unload before the next one, since both the handle and the
// factory are overwritten here.
bool PontavoTest::Load(const std::string& path) {
  SetLastError(0);
  library = LoadLibraryA(path.empty() ? qvtest::WindowsPath(QV_PONTAVO_DLL).c_str() : path.c_str());
  // Read at once, because a later system call could replace the error.
  loadError = GetLastError();
  if (!library) return false;
  using GetFactory = IModuleFactory*(__cdecl*)();
  auto get = reinterpret_cast<GetFactory>(reinterpret_cast<void*>(GetProcAddress(library, "GetPluginFactory")));
  factory = get ? get() : nullptr;
  return factory != nullptr;
}

void PontavoTest::Unload() {
  // The factory's code is in the library, so its release has to come before the library is freed.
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
