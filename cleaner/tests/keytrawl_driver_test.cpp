// Drives the real Keytrawl.exe in the cleaner's own Wine prefix, against
// registration keys written in the program's (32-bit) registry view, and
// checks what it lists and what it deletes. Run only by the runner script,
// which makes and marks that prefix: Delete removes registry keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "keytrawl_ids.h"
#include "screen_capture.h"

namespace {

const std::wstring kFilter = L"58E4BA27-5FA7-44D5-9445-1994848D128A";
const std::wstring kPage = L"FBC543A8-F010-4B79-BC65-AE2E1D46C176";
const std::wstring kOther = L"0C0FFEE0-1111-2222-3333-444455556666";
const std::wstring kModule = L"C:\\Program Files\\Tessaro\\QVM20x64.dll";
const std::wstring kSeparator(54, L'_');
const std::wstring kAnalyse = std::wstring(50, L'^') + L" ANALIZE";

std::wstring Braced(const std::wstring& id) { return L"{" + id + L"}"; }

// Wine shows the Unix root as drive Z:, so the absolute path "/tmp/a.bmp" becomes "Z:\tmp\a.bmp".
std::string DosPath(std::string unixPath) {
  std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
  return "Z:" + unixPath;
}

// The runner writes the prefix's own path here when it has made the prefix
// for this test; any other registry is left alone.
bool IsTheCleanersPrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  char marker[1024] = {};
  // One byte less than the buffer, which leaves a closing zero in any case.
  DWORD size = sizeof marker - 1;
  return prefix && RegGetValueA(HKEY_CURRENT_USER, "Software\\KeytrawlTest", "Marker", RRF_RT_REG_SZ, nullptr,
                                marker, &size) == ERROR_SUCCESS &&
         std::string(marker) == prefix;
}

// Own adds no flag and so means the view of this test program itself; Wide asks for the 64-bit
// view.
enum class View { Own = 0, Wide = KEY_WOW64_64KEY };

// Creates the key with any missing keys above it, and writes `text` as its default value when
// given. The size counts bytes with the closing zero: "QVM20" takes (5 + 1) * 2 = 12.
void WriteKey(HKEY root, const std::wstring& path, const wchar_t* text = nullptr, View view = View::Own) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | REGSAM(view), nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << std::string(path.begin(), path.end());
  if (text)
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD((wcslen(text) + 1) * 2));
  RegCloseKey(key);
}

// Adds the paths of the keys below `path`, each parent ahead of its children. A key that cannot be
// opened adds nothing more.
void WalkNames(HKEY root, const std::wstring& path, REGSAM view, std::vector<std::wstring>& paths) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return;
  std::vector<std::wstring> names;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // Goes in as the room and comes back as the length without the closing zero, so it has to be
    // set again for each name.
    DWORD length = 256;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  // The names are complete, so the key is closed before going deeper and only one is open at a
  // time.
  RegCloseKey(key);
  for (const std::wstring& name : names) {
    // Below these the 64-bit view shows the 32-bit keys, and the 32-bit view
    // shows its own keys again: each view is snapshot on its own, once.
    if (name == L"Wow6432Node") continue;
    paths.push_back(path + L"\\" + name);
    WalkNames(root, path + L"\\" + name, view, paths);
  }
}

// The three places the cleaner may touch or must not, as sorted key paths.
struct Snapshot {
  std::vector<std::wstring> machine, classes, wideMachine;
  bool operator==(const Snapshot& o) const {
    return machine == o.machine && classes == o.classes && wideMachine == o.wideMachine;
  }
};

Snapshot Take() {
  Snapshot s;
  WalkNames(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, s.machine);
  WalkNames(HKEY_CLASSES_ROOT, L"CLSID", 0, s.classes);
  WalkNames(HKEY_LOCAL_MACHINE, L"SOFTWARE", KEY_WOW64_64KEY, s.wideMachine);
  // Sorted so that two snapshots compare equal whatever order the registry lists the keys in.
  for (auto* list : {&s.machine, &s.classes, &s.wideMachine}) std::sort(list->begin(), list->end());
  return s;
}

// Carries the process to look for into the window enumeration, and the window found back out.
struct FindWindowSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindProcessDialog(HWND window, LPARAM param) {
  // The process is compared along with the caption, so that a window of another running copy is
  // not taken. Returning FALSE ends the enumeration at the first match.
  auto* search = reinterpret_cast<FindWindowSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t caption[32] = {};
  GetWindowTextW(window, caption, 32);
  // Visible only once its initialisation has run.
  if (process == search->process && std::wstring(caption) == L"Keytrawl" && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// One run of the real program: started, worked by messages, ended by Cancel.
class KeytrawlProgram {
 public:
  KeytrawlProgram() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + DosPath(QV_KEYTRAWL_EXE) + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
      return;
    WaitForInputIdle(process_.hProcess, 10000);
    // Looks for the dialog up to 200 times, 25 ms apart, which is about 5 seconds. If it never
    // shows, dialog_ stays null, and the tests check that before they send anything.
    for (int tries = 0; tries < 200 && !dialog_; ++tries) {
      FindWindowSearch search{process_.dwProcessId, nullptr};
      EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
      dialog_ = search.found;
      if (!dialog_) Sleep(25);
    }
  }
  ~KeytrawlProgram() {
    if (process_.hProcess) {
      // A test that stops at a failed assertion leaves the program running, so it is ended here.
      // After a normal Cancel the wait returns at once.
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  HWND dialog() const { return dialog_; }
  // STILL_ACTIVE when the program has not ended within 10 seconds.
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
  void SetSearchText(const std::wstring& text) const { SendMessageW(Item(IDC_SEARCH_TEXT), WM_SETTEXT, 0, LPARAM(text.c_str())); }

  std::vector<std::wstring> Lines() const {
    std::vector<std::wstring> lines;
    const LRESULT count = SendMessageW(Item(IDC_RESULTS), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // The reported length leaves out the closing zero, hence one more. The line is then cut to
      // the length that was really copied.
      std::wstring line(size_t(SendMessageW(Item(IDC_RESULTS), LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      line.resize(size_t(SendMessageW(Item(IDC_RESULTS), LB_GETTEXT, i, LPARAM(&line[0]))));
      lines.push_back(line);
    }
    return lines;
  }

  // Cancel ends the dialog and with it the program.
  DWORD Cancel() const {
    Click(IDOK);
    return ExitCode();
  }
  // The Escape key, pressed in the search text where the focus starts.
  DWORD PressEscape() const {
    PostMessageW(Item(IDC_SEARCH_TEXT), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(Item(IDC_SEARCH_TEXT), WM_KEYUP, VK_ESCAPE, 0xC0010001);
    return ExitCode();
  }

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
};

// Asked of the control itself: for another process's window GetWindowText
// gives only the caption the system keeps, which an edit does not.
std::wstring Text(HWND window) {
  wchar_t text[256] = {};
  SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

class Keytrawl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(IsTheCleanersPrefix()) << "not the cleaner's own marked prefix: refusing to touch its registry";
    // Taken before the test writes keys of its own, for the test that expects the registry to be
    // the same at its end.
    before_ = Take();
  }
  // Removes what the two Write methods may have made; "0" stands for the key of
  // WriteNonClassIdValue. Results are ignored, since no single test writes all of these keys. It
  // may run more than once: the test with several cases calls it between them.
  void TearDown() override {
    for (const std::wstring& id : {kFilter, kPage, std::wstring(L"0")}) {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + Braced(id)).c_str());
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\Cakewalk Music Software\\MIDI Filters\\" + Braced(id)).c_str());
    }
    for (const wchar_t* vendor : {L"SOFTWARE\\Lattenwerk", L"SOFTWARE\\Bramblecote"})
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, vendor);
  }

  // The plug-in's five keys as its server writes them, and decoys.
  void WritePluginAndDecoys() {
    for (const std::wstring& id : {kFilter, kPage}) {
      // This text holds "QVM2.0" and not "QVM20", so the class key itself is no hit. Only the
      // module path in InprocServer32 matches, once for each class.
      WriteKey(HKEY_CLASSES_ROOT, L"CLSID\\" + Braced(id), L"Tessaro 2.0 (QVM2.0 x64)");
      WriteKey(HKEY_CLASSES_ROOT, L"CLSID\\" + Braced(id) + L"\\InprocServer32", kModule.c_str());
    }
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Cakewalk Music Software\\MIDI Filters\\" + Braced(kFilter));
    // An identifier that Find never meets; this key has to stay.
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lattenwerk\\Plugins\\" + Braced(kOther), L"another vendor's");
    // The identifier stands in the middle of a key name. Delete looks for it anywhere in the path,
    // so this key goes too.
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lattenwerk\\Cache\\entry" + Braced(kFilter) + L"old");
    // Two neighbours that both match: deleting the first must not make the walk miss the second.
    // The key "below" goes with its parent and gets no line of its own.
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Bramblecote\\" + kFilter + L"-first\\below");
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Bramblecote\\" + kFilter + L"-second");
    WriteKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Bramblecote\\Untouched");
  }
  // A value that matches under a key whose braces hold only "0". Find lists it, but the text is
  // too short to be remembered for Delete.
  void WriteNonClassIdValue() { WriteKey(HKEY_CLASSES_ROOT, L"CLSID\\{0}\\x", L"QVM20"); }

  Snapshot before_;
};

// The exact list after one Find: separator, path, matching text and identifier for each class,
// kFilter first, then the three closing lines.
std::vector<std::wstring> FindLinesOfThePlugin() {
  std::vector<std::wstring> lines;
  for (const std::wstring& id : {kFilter, kPage})
    lines.insert(lines.end(), {kSeparator, L"CLSID\\" + Braced(id) + L"\\InprocServer32", kModule, id});
  lines.insert(lines.end(), {L" ", kAnalyse, L" "});
  return lines;
}

TEST_F(Keytrawl, OpensWithItsControlsAndFindsThePluginsTwoClasses) {
  WritePluginAndDecoys();
  KeytrawlProgram program;
  ASSERT_NE(program.dialog(), nullptr);
  EXPECT_FALSE(GetWindowLongW(program.dialog(), GWL_STYLE) & WS_SYSMENU);
  EXPECT_TRUE(GetWindowLongW(program.dialog(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  const struct {
    int id;
    const wchar_t* className;
    const wchar_t* text;
  } controls[] = {{IDOK, L"Button", L"Cancel"},         {IDC_RESULTS, L"ListBox", L""},
                  {IDC_SEARCH_TEXT, L"Edit", L"QVM20"}, {IDC_FIND, L"Button", L"Find"},
                  {IDC_CLEAR, L"Button", L"Clear"},     {IDC_DELETE, L"Button", L"Delete"}};
  for (const auto& c : controls) {
    ASSERT_NE(program.Item(c.id), nullptr) << c.id;
    EXPECT_EQ(ClassName(program.Item(c.id)), c.className) << c.id;
    EXPECT_EQ(Text(program.Item(c.id)), c.text) << c.id;
  }
  // The low word holds the default button's identifier, so Enter starts Find.
  EXPECT_EQ(LOWORD(SendMessageW(program.dialog(), DM_GETDEFID, 0, 0)), IDC_FIND);
  // A sorting list box would tear apart the four lines that belong to one hit.
  EXPECT_FALSE(GetWindowLongW(program.Item(IDC_RESULTS), GWL_STYLE) & LBS_SORT);

  program.Click(IDC_FIND);
  EXPECT_EQ(program.Lines(), FindLinesOfThePlugin());
  qvtest::PumpMessages(300);
  const std::string shot = std::string(QV_SCREENSHOT_DIR) + "/keytrawl-after-find.bmp";
  EXPECT_TRUE(qvtest::CaptureWindow(program.dialog(), DosPath(shot)));
  program.Click(IDC_CLEAR);
  // Clear takes the closing lines away as well, not just the hits.
  EXPECT_TRUE(program.Lines().empty());
  EXPECT_EQ(program.Cancel(), 0u);
}

TEST_F(Keytrawl, EscapeEndsTheDialogAndTheProgramAsCancelDoes) {
  KeytrawlProgram program;
  ASSERT_NE(program.dialog(), nullptr);
  EXPECT_EQ(program.PressEscape(), 0u);
}

// A text shorter than `start` is compared with what it has, and so answers false.
bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.compare(0, start.size(), start) == 0; }

// Takes the program's own list as the claim and the snapshots as the evidence: a key must be gone
// exactly when a listed path is that key or lies above it.
TEST_F(Keytrawl, DeleteRemovesOnlyKeysAtOrBelowThePathsItLists) {
  WritePluginAndDecoys();
  // Taken after the plug-in and the decoys are written, so that their removal shows as a
  // difference.
  const Snapshot written = Take();
  KeytrawlProgram program;
  ASSERT_NE(program.dialog(), nullptr);
  program.SetSearchText(L"QVM20");
  program.Click(IDC_FIND);
  program.Click(IDC_CLEAR);  // the identifiers found stay remembered
  program.Click(IDC_DELETE);
  const std::vector<std::wstring> lines = program.Lines();
  EXPECT_EQ(program.Cancel(), 0u);
  const Snapshot after = Take();

  std::vector<std::wstring> deletedMachine, deletedClasses;
  for (const std::wstring& line : lines) {
    // The list was cleared before Delete, so every line in it has to report a deletion.
    ASSERT_TRUE(StartsWith(line, L"Deleted - ")) << std::string(line.begin(), line.end());
    // "Deleted - " has ten characters; the path follows.
    const std::wstring path = line.substr(10);
    EXPECT_TRUE(path.find(kFilter) != std::wstring::npos || path.find(kPage) != std::wstring::npos);
    (StartsWith(path, L"CLSID\\") ? deletedClasses : deletedMachine).push_back(path);
  }
  // The backslash is added so that a deleted "entry" covers "entry\x" but not a neighbour called
  // "entry2".
  auto coveredBy = [](const std::wstring& path, const std::vector<std::wstring>& deleted) {
    for (const std::wstring& d : deleted)
      if (path == d || StartsWith(path, d + L"\\")) return true;
    return false;
  };
  // The classes root shows the machine's class store: a class key deleted
  // there is gone from it too, listed once, under its machine path.
  for (const std::wstring& path : deletedMachine)
    if (StartsWith(path, L"SOFTWARE\\Classes\\CLSID\\")) deletedClasses.push_back(path.substr(17));
  // Checks both directions for each earlier key: a covered key must be gone, and one that is not
  // covered must still be there. The sizes are compared as well, since new keys would not show up
  // in the loop.
  auto expectOnlyCoveredGone = [&](const std::vector<std::wstring>& was, const std::vector<std::wstring>& now,
                                   const std::vector<std::wstring>& deleted) {
    const std::set<std::wstring> left(now.begin(), now.end());
    for (const std::wstring& path : was)
      EXPECT_EQ(left.count(path) == 0, coveredBy(path, deleted)) << std::string(path.begin(), path.end());
    EXPECT_LE(now.size(), was.size());
  };
  expectOnlyCoveredGone(written.machine, after.machine, deletedMachine);
  expectOnlyCoveredGone(written.classes, after.classes, deletedClasses);
  // Delete works in the 32-bit view, so the 64-bit view has to be exactly as before.
  EXPECT_EQ(after.wideMachine, written.wideMachine);

  HKEY key = nullptr;
  for (const std::wstring& id : {kFilter, kPage})
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (L"CLSID\\" + Braced(id)).c_str(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          (L"SOFTWARE\\Cakewalk Music Software\\MIDI Filters\\" + Braced(kFilter)).c_str(), 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  // Written out in full, so that the check does not rest on the strings the keys were made from.
  // Each must have a line of its own.
  for (const wchar_t* gone : {L"SOFTWARE\\Lattenwerk\\Cache\\entry{58E4BA27-5FA7-44D5-9445-1994848D128A}old",
                              L"SOFTWARE\\Bramblecote\\58E4BA27-5FA7-44D5-9445-1994848D128A-first",
                              L"SOFTWARE\\Bramblecote\\58E4BA27-5FA7-44D5-9445-1994848D128A-second"})
    EXPECT_TRUE(std::count(deletedMachine.begin(), deletedMachine.end(), gone)) << std::string(gone, gone + wcslen(gone));
  for (const wchar_t* kept : {L"SOFTWARE\\Lattenwerk\\Plugins\\{0C0FFEE0-1111-2222-3333-444455556666}",
                              L"SOFTWARE\\Bramblecote\\Untouched"})
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kept, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(Keytrawl, TheRegistered64BitPluginIsNeitherFoundNorTouched) {
  // Registered by the runner with the 64-bit regsvr32: only the 64-bit view holds it.
  HKEY key = nullptr;
  // Makes sure that the 64-bit registration is there; without it the test would pass and show
  // nothing.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\Classes\\CLSID\\" + Braced(kFilter)).c_str(), 0,
                          KEY_READ | KEY_WOW64_64KEY, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  KeytrawlProgram program;
  ASSERT_NE(program.dialog(), nullptr);
  program.Click(IDC_FIND);
  program.Click(IDC_DELETE);
  // Just the closing lines of Find: it had no hit, and Delete added no line.
  EXPECT_EQ(program.Lines(), (std::vector<std::wstring>{L" ", kAnalyse, L" "}));
  EXPECT_EQ(program.Cancel(), 0u);
  EXPECT_TRUE(Take() == before_);
}

// Delete depends on remembered identifiers alone. The cases keep that list empty in three ways: a
// Find that does not search, no Find at all, and a hit whose identifier lacks the full form.
TEST_F(Keytrawl, NothingIsDeletedWithoutAClassIdFound) {
  const struct {
    const char* name;
    // Which keys to write before the program starts, and whether Find is clicked ahead of Delete.
    bool plugin, nonClassId, find;
    const wchar_t* text;
  } cases[] = {
      {"an empty search text", true, false, true, L""},
      {"Delete before any Find", true, false, false, L"QVM20"},
      {"only an identifier that is no class identifier", false, true, true, L"QVM20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.plugin) WritePluginAndDecoys();
    if (c.nonClassId) WriteNonClassIdValue();
    const Snapshot written = Take();
    KeytrawlProgram program;
    ASSERT_NE(program.dialog(), nullptr);
    // Set in every case, because the dialog opens with "QVM20" already filled in.
    program.SetSearchText(c.text);
    if (c.find) program.Click(IDC_FIND);
    program.Click(IDC_DELETE);
    // Only deletions are ruled out here. Find may have written its closing lines, and in the last
    // case a hit as well.
    for (const std::wstring& line : program.Lines()) EXPECT_FALSE(StartsWith(line, L"Deleted - "));
    EXPECT_EQ(program.Cancel(), 0u);
    EXPECT_TRUE(Take() == written);
    // Clears the keys of this case before the next one; the last case must run without the
    // plug-in's classes, which would give Delete an identifier.
    TearDown();
  }
}

}  // namespace
