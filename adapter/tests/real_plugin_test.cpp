#include <gtest/gtest.h>

#include <cstdio>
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
    view64.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
    scene.DeleteTree(HKEY_LOCAL_MACHINE, ClassKeyInThisView());
  }
  void TearDown() override {
    view64.DeleteTree(HKEY_LOCAL_MACHINE, kVerifiedKey);
    scene.DeleteTree(HKEY_LOCAL_MACHINE, ClassKeyInThisView());
    PontavoTest::TearDown();
  }
  static std::string ClassKeyInThisView() { return "Software\\Classes\\CLSID\\" + ClassIdName(kPluginFilter); }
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

HRESULT CreateFilter(const CLSID& id) {
  IUnknown* filter = nullptr;
  const HRESULT creation =
      CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&filter));
  if (filter) filter->Release();
  return creation;
}

// Its class written into this view as its server writes it, naming the
// 64-bit DLL: the class is known here, and its creation fails because a
// 32-bit process cannot load that DLL.
TEST_F(RealPlugin, ItsClassCopiedIntoThisViewNamesADllThisProcessCannotLoad) {
  EXPECT_EQ(CreateFilter(kPluginFilter), REGDB_E_CLASSNOTREG);
  const std::string dll = qvtest::WindowsPath(QV_PLUGIN_DLL);
  const std::string classKey = ClassKeyInThisView();
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, classKey, nullptr, "Tessaro 2.0 (QVM2.0 x64)"));
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, classKey + "\\InprocServer32", nullptr, dll));
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, classKey + "\\InprocServer32", "ThreadingModel", "Apartment"));
  const HRESULT creation = CreateFilter(kPluginFilter);
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(creation));
  RecordProperty("creation", text);
  // Wine reports an in-process server it cannot load as E_ACCESSDENIED.
  EXPECT_EQ(creation, E_ACCESSDENIED) << text;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA(dll.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));  // the DLL is of the other architecture
  RegisterFilter(kPluginFilter, nullptr);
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
