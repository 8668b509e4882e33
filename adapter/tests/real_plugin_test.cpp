/*
 * Checks how the 32-bit library treats a filter whose code is 64-bit. Registered only in the
 * 64-bit registry view, the filter is not seen; with its keys copied into the 32-bit view it is
 * tested, fails and gets a stored 0. The tests look for verdicts in both views, so a write to the
 * wrong one is noticed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pontavo_fixture.h"
#include "wine_paths.h"

namespace pontavo {
namespace {

// The real 64-bit QVM20x64.dll's filter class.
constexpr CLSID kPluginFilter = {0x58E4BA27, 0x5FA7, 0x44D5, {0x94, 0x45, 0x19, 0x94, 0x84, 0x8D, 0x12, 0x8A}};

// Registered as tools/build does, by the 64-bit regsvr32 into the 64-bit view.
bool RegisterPluginOnce() {
  static bool registered = false;
  // A 32-bit process reaches the 64-bit system directory only through the sysnative alias. A
  // failed registration is tried again by the next test, a successful one is kept for the process.
  if (!registered) registered = RunRegsvr32("C:\\windows\\sysnative\\regsvr32.exe", qvtest::WindowsPath(QV_PLUGIN_DLL));
  return registered;
}

class RealPlugin : public PontavoTest {
 protected:
  void SetUp() override {
    PontavoTest::SetUp();
    ASSERT_TRUE(RegisterPluginOnce());
    ASSERT_TRUE(view64.HasKey(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\" + ClassIdName(kPluginFilter)));
    // Verdicts are cleared before and after each test, so one found in this view was written by
    // the test's own loads.
    view64.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
  }
  void TearDown() override {
    view64.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
    PontavoTest::TearDown();
  }
  bool VerdictIn(const qvtest::RegistryScene& view) const {
    return view.HasValue(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(kPluginFilter).c_str());
  }
  qvtest::RegistryScene view64{KEY_WOW64_64KEY};
};

TEST_F(RealPlugin, InTheOtherViewItIsNeitherSeenNorTested) {
  EXPECT_FALSE(Load());
  EXPECT_EQ(loadError, DWORD(ERROR_DLL_INIT_FAILED));
  EXPECT_FALSE(VerdictIn(scene));
  EXPECT_FALSE(VerdictIn(view64));
  RegisterFilter(qvtest::CLSID_TestMfxFilter);
  ASSERT_TRUE(Load());
  ASSERT_EQ(factory->GetModuleClassCount(), 1);
  ModuleClassInfo info;
  ASSERT_EQ(factory->QueryModuleClass(0, &info), S_OK);
  EXPECT_EQ(std::memcmp(info.classId, &qvtest::CLSID_TestMfxFilter, 16), 0);
  EXPECT_FALSE(VerdictIn(scene));
  EXPECT_FALSE(VerdictIn(view64));
}

TEST_F(RealPlugin, ItsKeysCopiedIntoThisViewFailTheCreationTest) {
  // No verdict is stored, which forces the creation test at the next load.
  RegisterFilter(kPluginFilter, nullptr);
  // The second round proves that deleting the stored 0 brings the test back, as a fresh 0 appears.
  for (int load = 0; load < 2; ++load) {
    EXPECT_FALSE(Load()) << load;
    EXPECT_EQ(loadError, DWORD(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(scene.ReadString(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(kPluginFilter).c_str()), "0");
    EXPECT_FALSE(Load());  // a stored 0 hides it
    // Deleting the value makes the next load test it again.
    ASSERT_TRUE(scene.DeleteValue(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(kPluginFilter).c_str()));
  }
  EXPECT_FALSE(VerdictIn(view64));
}

}  // namespace
}  // namespace pontavo
