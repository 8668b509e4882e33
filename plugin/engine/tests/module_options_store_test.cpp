/*
 * Checks how the module options travel between the registry and the global TheModuleOptions. The
 * load and write functions receive a function that opens the settings key, so the tests hand them
 * a scratch key, or NoSettings for the case without one. The fixture holds the scratch key and
 * puts the global back to its defaults.
 */
#include "module_options_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "module_values.h"
#include "scratch_settings_key.h"
#include "stored_options.h"

namespace qv {
namespace {

using qvtest::OpenScratchSettings;

HKEY NoSettings() { return nullptr; }

struct ScratchOptions : ::testing::Test {
  // The global outlives the test, so values loaded here would otherwise reach the next one.
  ~ScratchOptions() override { TheModuleOptions = ModuleOptions{}; }
  qvtest::ScratchSettings scratch;
};

TEST_F(ScratchOptions, NoKeyGivesTheDefaultsAndCreatesTheKey) {
  LoadModuleOptions(OpenScratchSettings);
  EXPECT_EQ(TheModuleOptions.ExpressionController, 11);
  EXPECT_EQ(TheModuleOptions.MarkerController, 50);
  const int32_t steps[5] = {2, 2, 2, 5, 5};
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(TheModuleOptions.ThinningSettings[kind].enabled, 1u);
    EXPECT_EQ(TheModuleOptions.ThinningSettings[kind].step, steps[kind]);
  }
  HKEY options = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, scratch.OptionsPath().c_str(), 0, KEY_READ, &options), ERROR_SUCCESS);
  RegCloseKey(options);
  EXPECT_EQ(scratch.ValueCount(), 0u);  // the values stay absent
}

TEST_F(ScratchOptions, StoredValuesByTheLoadRules) {
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
    int expressionController, markerController;
  };
  const auto dword = [](DWORD n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
  // VolB keeps the low byte: 300 is 256 + 44, so 44. Ctrl falls back to 50 when above 127. Binary
  // data shorter than a DWORD still counts, its bytes being the low ones, while the eight bytes of
  // text give the default. The explicit string lengths keep the NUL bytes in the data.
  for (const Case& c : {Case{"VolB", REG_DWORD, dword(300), 44, 50}, Case{"Ctrl", REG_DWORD, dword(128), 11, 50},
                        Case{"Ctrl", REG_DWORD, dword(0xFFFFFFFF), 11, 50},
                        Case{"Ctrl", REG_SZ, std::string("1234567", 8), 11, 50},
                        Case{"Ctrl", REG_BINARY, std::string("\x07\x00", 2), 11, 7},
                        Case{"VolB", REG_BINARY, std::string("\x07\x00\x00", 3), 7, 50}}) {
    // Starts each case without stored values; a VolB left from the first one would spoil the
    // expected 11 of the next.
    RegDeleteTreeA(HKEY_CURRENT_USER, qvtest::ScratchSettingsPath().c_str());
    scratch.Store(c.name, c.type, c.data.data(), DWORD(c.data.size()));
    LoadModuleOptions(OpenScratchSettings);
    EXPECT_EQ(TheModuleOptions.ExpressionController, c.expressionController) << c.name << " " << c.data.size();
    EXPECT_EQ(TheModuleOptions.MarkerController, c.markerController) << c.name << " " << c.data.size();
  }
}

// ITmp still reads 9 afterwards, while PhrT goes from 4 to 0. Comparing the whole map also catches
// any extra value.
TEST_F(ScratchOptions, WritingStoresTwelveDwordsAndNeverTheTempoSwitch) {
  scratch.StoreNumber("ITmp", 9);
  scratch.StoreNumber("PhrT", 4);
  LoadModuleOptions(OpenScratchSettings);
  ModuleOptions changed = TheModuleOptions;
  changed.ExpressionController = 2;
  changed.MarkerController = 127;
  changed.ThinningSettings[ThinPan] = {0, 64};
  WriteModuleOptions(changed, OpenScratchSettings);
  // Twelve values, never the tempo switch.
  EXPECT_EQ(scratch.Numbers(), (std::map<std::string, DWORD>{{"VolB", 2}, {"PhrT", 0}, {"Ctrl", 127}, {"ITmp", 9},
                                                             {"BIVol", 1}, {"IVol", 2}, {"BIPch", 1}, {"IPch", 2},
                                                             {"BIModW", 1}, {"IModW", 5}, {"BIPan", 0},
                                                             {"IPan", 64}}));
}

TEST_F(ScratchOptions, NoSettingsKeyLoadsTheDefaultsAndWritesNothing) {
  // Differs from the default, so the 50 below shows that the load really set the field.
  TheModuleOptions.MarkerController = 100;
  LoadModuleOptions(NoSettings);
  EXPECT_EQ(TheModuleOptions.MarkerController, 50);
  WriteModuleOptions(TheModuleOptions, NoSettings);
  EXPECT_EQ(scratch.ValueCount(), 0u);
}

}  // namespace
}  // namespace qv
