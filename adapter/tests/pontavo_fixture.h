#pragma once
// Tests of the real pontavo.dll: each scenario sets the registry scene in
// the 32-bit view, loads the library afresh, asks for its factory and
// drives its modules through the test host of the kit. The test filter is
// registered once by the 32-bit regsvr32 and steered through its control.
#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

#include "host_identifiers.h"
#include "host_interfaces.h"
#include "module_test_host.h"
#include "registry_scene.h"
#include "test_filter_control.h"
#include "test_filter_probe.h"
#include "test_filter_registration.h"

namespace pontavo {

class PontavoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The filter's MIDI-filter key, and its verification value unless none.
  void RegisterFilter(const CLSID& id, const char* verdict = "1");
  // Loads pontavo.dll (or a copy at `path`); true when the load succeeded.
  bool Load(const std::string& path = "");
  void Unload();
  IMidiModule* CreateModule(const CLSID& id);
  // A module of the class, opened on the kit's host.
  IMidiModule* OpenModule(const CLSID& id);
  std::vector<std::string> Calls() const;
  void ClearCalls() { control->Log()->count = 0; }
  qvtest::TestFilterSettings& settings() { return *control->Settings(); }

  bool initialiseCom = true;
  int32_t liveObjectsLeft = 0;  // filter objects a test's faults leave behind
  qvtest::RegistryScene scene{KEY_WOW64_32KEY};
  HMODULE library = nullptr;
  DWORD loadError = 0;
  IModuleFactory* factory = nullptr;
  qvtest::ITestFilterControl* control = nullptr;
  std::unique_ptr<qvtest::TestModuleHost> host;

 private:
  bool comInitialised_ = false;
  HMODULE filterLibrary_ = nullptr;
};

}  // namespace pontavo
