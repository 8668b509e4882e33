/*
 * Tests what the library does while it loads and what its factory then offers. Loading lists the
 * filters key, decides on each class by its stored verdict or by creating it once, and fails when
 * nothing is left to offer. Each test prepares the registry scene first, loads, and reads the
 * verdicts, the factory's records and the filter's call log. Tests that load several times call
 * Unload after each success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "pontavo_fixture.h"
#include "wine_paths.h"

namespace pontavo {
namespace {

using Lines = std::vector<std::string>;

const char kDescriptionPath[] = "Software\\Classes\\CLSID\\";

class ScanAndFactory : public PontavoTest {
 protected:
  // Reads from the 32-bit view, where the library keeps its verdicts.
  std::string Verdict(const CLSID& id) {
    return scene.ReadString(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(id).c_str());
  }
  std::vector<std::string> OfferedNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < factory->GetModuleClassCount(); ++i) {
      ModuleClassInfo info;
      EXPECT_EQ(factory->QueryModuleClass(i, &info), S_OK);
      names.push_back(info.name);
    }
    return names;
  }
  // Looks for the destruction line, which can only appear once a filter was really created, and so
  // shows that the creation test ran and let its object go.
  bool Created() const {
    for (const std::string& line : Calls())
      if (line == "filter destroyed") return true;
    return false;
  }
};

TEST_F(ScanAndFactory, AStoredVerdictDecidesWithoutCreating) {
  // Any number other than 0 counts as offered, -1 included. The class would fail a creation test,
  // so seeing it offered proves that the stored value alone decided.
  const struct {
    const char* verdict;
    bool offered;
  } rows[] = {{"1", true}, {"7", true}, {"-1", true}, {"0", false}};
  for (const auto& row : rows) {
    RegisterFilter(qvtest::CLSID_TestFilterCreateFails, row.verdict);
    // A second class with verdict 1 keeps the load successful in the row where the first is
    // hidden.
    RegisterFilter(qvtest::CLSID_TestMfxFilter, "1");
    ASSERT_TRUE(Load()) << row.verdict;
    EXPECT_EQ(factory->GetModuleClassCount(), row.offered ? 2 : 1) << row.verdict;
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Verdict(qvtest::CLSID_TestFilterCreateFails), row.verdict);
    Unload();
  }
}

// Three verdicts that cannot be read as a number: a text without digits, an empty text and a
// DWORD. Each leads to a creation test, whose result replaces the old value.
TEST_F(ScanAndFactory, AnUnreadableVerdictIsTestedAndOverwritten) {
  const DWORD word = 1;
  for (int row = 0; row < 3; ++row) {
    RegisterFilter(qvtest::CLSID_TestMfxFilter, row == 0 ? "abc" : row == 1 ? "" : nullptr);
    // The DWORD holds 1 but is not text, so it counts as unreadable. It is written separately
    // because RegisterFilter stores verdicts as text.
    if (row == 2) {
      ASSERT_TRUE(scene.SetValue(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(qvtest::CLSID_TestMfxFilter).c_str(),
                                 REG_DWORD, &word, sizeof word));
    }
    ClearCalls();
    ASSERT_TRUE(Load()) << row;
    EXPECT_TRUE(Created()) << row;
    EXPECT_EQ(Verdict(qvtest::CLSID_TestMfxFilter), "1") << row;
    Unload();
  }
}

TEST_F(ScanAndFactory, TheCreationTestWritesItsVerdict) {
  // A fault during creation is treated like a plain failure. A fault in release still gives 1,
  // since by then the filter had been created.
  const struct {
    const CLSID* id;
    const char* verdict;
  } rows[] = {{&qvtest::CLSID_TestMfxFilter, "1"},
              {&qvtest::CLSID_TestFilterCreateFails, "0"},
              {&qvtest::CLSID_TestFilterCreateFaults, "0"},
              {&qvtest::CLSID_TestFilterReleaseFaults, "1"}};
  for (const auto& row : rows) RegisterFilter(*row.id, nullptr);
  ASSERT_TRUE(Load());
  for (const auto& row : rows) EXPECT_EQ(Verdict(*row.id), row.verdict) << ClassIdName(*row.id);
  EXPECT_EQ(factory->GetModuleClassCount(), 2);
  Lines names = OfferedNames();  // in the registry's enumeration order
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"Test MFX filter", "Test MFX filter faulting in release"}));
}

TEST_F(ScanAndFactory, NothingOfferedRefusesTheLoad) {
  EXPECT_FALSE(Load());  // no filters key at all
  EXPECT_EQ(loadError, DWORD(ERROR_DLL_INIT_FAILED));
  // Four entries that must all be passed over: a stored 0, an excluded class, a name that is no
  // class identifier, and one of 40 characters where an identifier in braces has 38. With none
  // left the load is refused again.
  RegisterFilter(qvtest::CLSID_TestMfxFilter, "0");
  RegisterFilter(qvtest::CLSID_TestFilterExcluded, nullptr);
  ASSERT_TRUE(scene.CreateKey(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\not a class identifier"));
  ASSERT_TRUE(scene.CreateKey(HKEY_LOCAL_MACHINE, std::string(kFiltersKey) + "\\" + std::string(40, 'x')));
  EXPECT_FALSE(Load());
  EXPECT_EQ(loadError, DWORD(ERROR_DLL_INIT_FAILED));
  EXPECT_FALSE(scene.HasValue(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(qvtest::CLSID_TestFilterExcluded).c_str()));
  EXPECT_TRUE(Calls().empty());  // the excluded filter was never created
}

TEST_F(ScanAndFactory, WithoutComTheFilterIsNotOfferedAndNoVerdictIsWritten) {
  RegisterFilter(qvtest::CLSID_TestMfxFilter, nullptr);
  bool loaded = true;
  DWORD error = 0;
  // COM was initialised for the test's own thread only, so a filter cannot be created from this
  // new one. That says nothing about the filter, hence no verdict may be stored.
  std::thread([&] {
    HMODULE library = LoadLibraryA(qvtest::WindowsPath(QV_PONTAVO_DLL).c_str());
    // The last error belongs to the thread, so it has to be fetched in here and not after the
    // join.
    error = GetLastError();
    loaded = library != nullptr;
    if (library) FreeLibrary(library);
  }).join();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(error, DWORD(ERROR_DLL_INIT_FAILED));
  EXPECT_FALSE(scene.HasValue(HKEY_LOCAL_MACHINE, kVerifiedKey, ClassIdName(qvtest::CLSID_TestMfxFilter).c_str()));
  ASSERT_TRUE(Load());  // tested at the next load
  EXPECT_EQ(Verdict(qvtest::CLSID_TestMfxFilter), "1");
}

TEST_F(ScanAndFactory, TheClassInfoRecordsAndTheVendor) {
  RegisterFilter(qvtest::CLSID_TestMfxFilter);
  RegisterFilter(qvtest::CLSID_TestFilterNoPages);
  const std::string described = std::string(kDescriptionPath) + ClassIdName(qvtest::CLSID_TestFilterNoPages);
  // A description of 70 characters is longer than the record's name can hold; 63 of them and the
  // terminator remain.
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, described, nullptr, std::string(70, 'd')));
  const std::string good = std::string(kDescriptionPath) + ClassIdName(qvtest::CLSID_TestMfxFilter);
  ASSERT_TRUE(scene.DeleteValue(HKEY_LOCAL_MACHINE, good, nullptr));
  ASSERT_TRUE(Load());
  ModuleClassInfo info[2];
  // The filler keeps fields that were never written from passing as zeroed ones.
  std::memset(info, 0x5A, sizeof info);
  ASSERT_EQ(factory->QueryModuleClass(0, &info[0]), S_OK);
  ASSERT_EQ(factory->QueryModuleClass(1, &info[1]), S_OK);
  // Enumeration order is the registry's: find each by its identifier.
  const ModuleClassInfo& first = std::memcmp(info[0].classId, &qvtest::CLSID_TestMfxFilter, 16) == 0 ? info[0] : info[1];
  const ModuleClassInfo& second = &first == &info[0] ? info[1] : info[0];
  EXPECT_STREQ(first.name, "");  // no description
  EXPECT_EQ(std::string(second.name), std::string(63, 'd'));
  for (const ModuleClassInfo* i : {&first, &second}) {
    EXPECT_EQ(i->cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(i->category, "Midi Module Class");
  }
  ModuleClassInfo untouched;
  std::memset(&untouched, 0x5A, sizeof untouched);
  ModuleClassInfo probe = untouched;
  // Two classes are offered, so -1 and 2 lie just outside the valid indexes 0 and 1. The probe
  // must keep its filler after these calls.
  for (int32_t index : {-1, 2}) EXPECT_EQ(factory->QueryModuleClass(index, &probe), E_INVALIDARG);
  EXPECT_EQ(factory->QueryModuleClass(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(std::memcmp(&probe, &untouched, sizeof probe), 0);
  EXPECT_EQ(factory->QueryVendorInfo(nullptr), S_OK);
  ModuleFactoryInfo vendor;
  // Comparing the whole record with a zeroed one shows that the unused bytes behind the vendor
  // text are cleared too, not only the text and flags set.
  std::memset(&vendor, 0x5A, sizeof vendor);
  ASSERT_EQ(factory->QueryVendorInfo(&vendor), S_OK);
  ModuleFactoryInfo expected{};
  std::strcpy(expected.vendor, "Cakewalk MIDI Filter");
  expected.flags = 1;
  EXPECT_EQ(std::memcmp(&vendor, &expected, sizeof vendor), 0);
  // Restore the description the registration wrote.
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, good, nullptr, "Test MFX filter"));
  ASSERT_TRUE(scene.SetString(HKEY_LOCAL_MACHINE, described, nullptr, "Test MFX filter without pages"));
}

TEST_F(ScanAndFactory, CreateModuleAnswersOnlyOfferedClassesAndKnownInterfaces) {
  RegisterFilter(qvtest::CLSID_TestMfxFilter);
  ASSERT_TRUE(Load());
  // Any non-null pointer serves as the starting value, so that the null afterwards proves the
  // output was cleared.
  void* out = this;
  EXPECT_EQ(factory->CreateModule(qvtest::CLSID_TestFilterNoPages, AsIid(kIidMidiModule), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  out = this;
  // An offered class is not enough: the module has to support the interface asked for, and a host
  // view is a separate object.
  EXPECT_EQ(factory->CreateModule(qvtest::CLSID_TestMfxFilter, AsIid(kIidHostView), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  IModuleState* state = nullptr;
  ASSERT_EQ(factory->CreateModule(qvtest::CLSID_TestMfxFilter, AsIid(kIidModuleState), reinterpret_cast<void**>(&state)),
            S_OK);
  EXPECT_EQ(state->Release(), 0u);  // the module lived on the query's reference alone

  using GetFactory = IModuleFactory*(__cdecl*)();
  auto get = reinterpret_cast<GetFactory>(reinterpret_cast<void*>(GetProcAddress(library, "GetPluginFactory")));
  // The entry point makes a new factory for each call, with a count of its own. The query raises
  // it to 2, the release gives 1, and the last release gives 0 without touching the fixture's
  // factory.
  IModuleFactory* second = get();
  EXPECT_NE(second, factory);
  EXPECT_EQ(second->GetModuleClassCount(), factory->GetModuleClassCount());
  IUnknown* unknown = nullptr;
  EXPECT_EQ(second->QueryInterface(AsIid(kIidModuleFactory), reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown->Release(), 1u);
  out = this;
  EXPECT_EQ(second->QueryInterface(AsIid(kIidMidiModule), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(second->Release(), 0u);
}

}  // namespace
}  // namespace pontavo
