/*
 * Runs the plug-in's registration against the live registry, through regsvr32 and through the
 * module loaded into the test process, and compares the result with paths and class ids written
 * out as literals. Read takes a snapshot of one key, and the two Expect helpers judge such
 * snapshots for the fixture and the tests. The failure tests first plant a key that blocks writing
 * or deleting, then check both the returned error and what is left behind. All tests work on the
 * same machine-wide keys, so they must not run side by side.
 */
#include <gtest/gtest.h>

#include <ocidl.h>

#include <string>
#include <vector>

#include "mfx_interfaces.h"
#include "plugin_module.h"
#include "wine_paths.h"

namespace qv {
namespace {

// Written out by hand: these are what hosts and saved projects know.
constexpr char kFilterKey[] = "CLSID\\{58E4BA27-5FA7-44D5-9445-1994848D128A}";
constexpr char kPageKey[] = "CLSID\\{FBC543A8-F010-4B79-BC65-AE2E1D46C176}";
constexpr char kFilterMarkKey[] =
    "Software\\Cakewalk Music Software\\MIDI Filters\\{58E4BA27-5FA7-44D5-9445-1994848D128A}";
// The same ids as in the key paths, in binary form, so both must change together. The last two
// text groups become single bytes in reading order: 9445-1994848D128A is 0x94, 0x45, 0x19 and so
// on.
constexpr CLSID kFilterClass = {0x58E4BA27, 0x5FA7, 0x44D5, {0x94, 0x45, 0x19, 0x94, 0x84, 0x8D, 0x12, 0x8A}};
constexpr CLSID kPageClass = {0xFBC543A8, 0xF010, 0x4B79, {0xBC, 0x65, 0xAE, 0x2E, 0x1D, 0x46, 0xC1, 0x76}};

// A key that cannot be opened, for whatever reason, leaves all fields at these defaults.
struct KeyContent {
  bool exists = false;
  std::vector<std::string> subKeys;
  std::vector<std::string> valueNames;  // "" = the default value
  DWORD defaultType = 0;
  std::string defaultText;  // including its end when the stored size counts it
};

// Lists names by index until a call fails, which is how the enumeration ends. The 64-bit view is
// asked for explicitly, so the result does not depend on the bitness of the test program.
KeyContent Read(HKEY root, const std::string& path) {
  KeyContent content;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return content;
  content.exists = true;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // The call takes the buffer size in and gives the name length back through the same variable,
    // so it has to be reset on each round.
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    content.subKeys.push_back(name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    content.valueNames.push_back(name);
  }
  char text[1024];
  DWORD size = sizeof text;
  // A missing default value, or one over 1024 bytes, leaves the text empty. On success size counts
  // the stored bytes, so a terminator that was stored stays in the string.
  if (RegQueryValueExA(key, nullptr, nullptr, &content.defaultType, reinterpret_cast<BYTE*>(text), &size) ==
      ERROR_SUCCESS)
    content.defaultText.assign(text, size);
  RegCloseKey(key);
  return content;
}

const std::string kPluginPath = qvtest::WindowsPath(QV_PLUGIN_DLL);

// Adds a real zero character: "abc" becomes four characters long. A value stored without its
// terminator therefore compares unequal.
std::string WithEnd(const std::string& text) { return text + '\0'; }

// The name lists are compared whole, so an additional value or subkey fails as surely as a missing
// one. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectRegistered(const std::string& modulePath) {
  const KeyContent filter = Read(HKEY_CLASSES_ROOT, kFilterKey);
  ASSERT_TRUE(filter.exists);
  EXPECT_EQ(filter.valueNames, std::vector<std::string>{""});
  EXPECT_EQ(filter.defaultType, DWORD(REG_SZ));
  EXPECT_EQ(filter.defaultText, WithEnd("Tessaro 2.0 (QVM2.0 x64)"));
  EXPECT_EQ(filter.subKeys, std::vector<std::string>{"InprocServer32"});

  const KeyContent page = Read(HKEY_CLASSES_ROOT, kPageKey);
  ASSERT_TRUE(page.exists);
  EXPECT_EQ(page.valueNames, std::vector<std::string>{""});
  EXPECT_EQ(page.defaultText, WithEnd("Tessaro 2.0 (QVM2.0 x64) Property Page"));
  EXPECT_EQ(page.subKeys, std::vector<std::string>{"InprocServer32"});

  for (const char* classKey : {kFilterKey, kPageKey}) {
    const KeyContent server = Read(HKEY_CLASSES_ROOT, std::string(classKey) + "\\InprocServer32");
    EXPECT_EQ(server.valueNames, std::vector<std::string>{""}) << "no threading model";
    EXPECT_EQ(server.defaultType, DWORD(REG_SZ));
    EXPECT_EQ(server.defaultText, WithEnd(modulePath));
    EXPECT_TRUE(server.subKeys.empty());
  }

  // The mark carries no data; that the key exists is all it says.
  const KeyContent mark = Read(HKEY_LOCAL_MACHINE, kFilterMarkKey);
  EXPECT_TRUE(mark.exists);
  EXPECT_TRUE(mark.valueNames.empty());
  EXPECT_TRUE(mark.subKeys.empty());
}

void ExpectUnregistered() {
  EXPECT_FALSE(Read(HKEY_CLASSES_ROOT, kFilterKey).exists);
  EXPECT_FALSE(Read(HKEY_CLASSES_ROOT, kPageKey).exists);
  EXPECT_FALSE(Read(HKEY_LOCAL_MACHINE, kFilterMarkKey).exists);
}

// Gives DWORD(-1) when the process cannot be started. One still running after 30 seconds yields
// STILL_ACTIVE (259), so the caller's comparison with 0 fails instead of the test waiting forever.
DWORD RunRegsvr32(const std::string& arguments) {
  std::string command = "regsvr32.exe " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return DWORD(-1);
  WaitForSingleObject(process.hProcess, 30000);
  DWORD exitCode = DWORD(-1);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

// Deletes the key with everything below it. Failures are not reported to the caller.
void RemoveTree(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return;
  RegDeleteTreeA(key, path);
  RegCloseKey(key);
}

// The prefix is shared with the project's own registration (tools/build):
// each test starts unregistered and leaves the registration as it found it.
class ServerRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be read before the unregistration below removes the evidence.
    wasRegistered_ = Read(HKEY_CLASSES_ROOT, kFilterKey).exists;
    ASSERT_TRUE(plugin.loaded());
    ASSERT_EQ(plugin.UnregisterServer(), S_OK);
    ExpectUnregistered();
  }
  void TearDown() override {
    // Runs even when SetUp or the test failed, and clears partial entries before the earlier
    // registration is written again.
    plugin.UnregisterServer();
    if (wasRegistered_) plugin.RegisterServer();
  }

  qvtest::PluginModule plugin{kPluginPath};

 private:
  bool wasRegistered_ = false;
};

TEST_F(ServerRegistration, Regsvr32WritesExactlyTheEntriesAndRemovesThem) {
  // The path is quoted because it may contain spaces, and /s keeps regsvr32 from showing a dialog
  // that would wait for a click.
  EXPECT_EQ(RunRegsvr32("/s \"" + kPluginPath + "\""), 0u);
  ExpectRegistered(kPluginPath);
  EXPECT_EQ(RunRegsvr32("/u /s \"" + kPluginPath + "\""), 0u);
  ExpectUnregistered();
}

TEST_F(ServerRegistration, RegisteringTwiceIsHarmless) {
  EXPECT_EQ(plugin.RegisterServer(), S_OK);
  EXPECT_EQ(plugin.RegisterServer(), S_OK);
  ExpectRegistered(kPluginPath);
}

TEST_F(ServerRegistration, UnregisteringWhatIsMissingSucceeds) {
  EXPECT_EQ(plugin.UnregisterServer(), S_OK);
  ExpectUnregistered();
}

TEST_F(ServerRegistration, UnregisteringRemovesWhatOthersAddedBelow) {
  ASSERT_EQ(plugin.RegisterServer(), S_OK);
  // Creating a key also creates the missing ones above it, so "Implemented Categories\{0}" puts
  // two foreign levels below the class key. A deletion that expects only its own subkeys would
  // fail here.
  for (const std::string& added : {std::string(kFilterKey) + "\\Implemented Categories\\{0}",
                                   std::string(kFilterKey) + "\\InprocServer32\\Extra",
                                   std::string(kPageKey) + "\\ProgID", std::string(kFilterMarkKey) + "\\Notes\\A"}) {
    HKEY key = nullptr;
    // Paths that start with CLSID belong to the classes root; the filter mark's path starts with
    // Software and lies under the local machine.
    HKEY root = added.rfind("CLSID", 0) == 0 ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RegCreateKeyExA(root, added.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    RegCloseKey(key);
  }
  EXPECT_EQ(plugin.UnregisterServer(), S_OK);
  ExpectUnregistered();
  // The parent key is not the plug-in's own, so removing the mark must leave it in place.
  EXPECT_TRUE(Read(HKEY_LOCAL_MACHINE, "Software\\Cakewalk Music Software\\MIDI Filters").exists);
}

TEST_F(ServerRegistration, AKeyThatCannotBeWrittenFailsTheRegistration) {
  // A lasting key cannot be made below a volatile one.
  HKEY key = nullptr;
  // The volatile option counts only when the key is created, which relies on SetUp having removed
  // it. Registration can then open the class key but not add InprocServer32 below it.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kFilterKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(plugin.RegisterServer(), HRESULT_FROM_WIN32(ERROR_CHILD_MUST_BE_VOLATILE));
  EXPECT_FALSE(Read(HKEY_LOCAL_MACHINE, kFilterMarkKey).exists) << "a half registration marks no filter";
  RemoveTree(HKEY_CLASSES_ROOT, kFilterKey);
}

TEST_F(ServerRegistration, AKeyThatCannotBeRemovedFailsTheUnregistrationWithoutHanging) {
  ASSERT_EQ(plugin.RegisterServer(), S_OK);
  // A link to a missing key is listed below the class key, but cannot be
  // opened or deleted by its name.
  HKEY classKey = nullptr, link = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, kFilterKey, 0, KEY_ALL_ACCESS, &classKey), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExW(classKey, L"Link", 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr),
            ERROR_SUCCESS);
  const wchar_t target[] = L"\\Registry\\Machine\\Software\\QvNoSuchKey";
  // A link target is stored without its terminator: 38 characters make 76 bytes, not 78.
  RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target),
                 sizeof target - sizeof(wchar_t));
  RegCloseKey(link);

  // A missing class key counts as success, but the same error from a subkey that was listed must
  // reach the caller.
  EXPECT_EQ(plugin.UnregisterServer(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Read(HKEY_CLASSES_ROOT, kFilterKey).exists);
  EXPECT_FALSE(Read(HKEY_CLASSES_ROOT, kPageKey).exists) << "the other trees are still removed";
  EXPECT_FALSE(Read(HKEY_LOCAL_MACHINE, kFilterMarkKey).exists);

  using NtDeleteKeyFn = LONG(NTAPI*)(HANDLE);
  // Deleting by name would follow the link to its missing target, while NtDeleteKey removes the
  // key behind the handle it is given.
  const auto ntDeleteKey = reinterpret_cast<NtDeleteKeyFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
  // The option opens the link itself instead of what it points to.
  ASSERT_EQ(RegOpenKeyExW(classKey, L"Link", REG_OPTION_OPEN_LINK, DELETE, &link), ERROR_SUCCESS);
  ntDeleteKey(link);
  RegCloseKey(link);
  RegCloseKey(classKey);
  // With the link gone the same call succeeds, which shows that nothing else held the key.
  EXPECT_EQ(plugin.UnregisterServer(), S_OK);
  ExpectUnregistered();
}

TEST_F(ServerRegistration, ARegisteredServerIsCreatedThroughCom) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  void* out = nullptr;
  // The failure before registration shows that the later success comes from the entries just
  // written.
  EXPECT_EQ(CoCreateInstance(kFilterClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(plugin.RegisterServer(), S_OK);

  mfx::IMfxEventFilter* filter = nullptr;
  EXPECT_EQ(CoCreateInstance(kFilterClass, nullptr, CLSCTX_INPROC_SERVER, mfx::IID_IMfxEventFilter,
                             reinterpret_cast<void**>(&filter)),
            S_OK);
  ASSERT_NE(filter, nullptr);
  // A count of 0 means that creation handed out exactly one reference.
  EXPECT_EQ(filter->Release(), 0u);

  IPropertyPage* page = nullptr;
  EXPECT_EQ(CoCreateInstance(kPageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                             reinterpret_cast<void**>(&page)),
            S_OK);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Release(), 0u);
  CoUninitialize();
}

}  // namespace
}  // namespace qv
