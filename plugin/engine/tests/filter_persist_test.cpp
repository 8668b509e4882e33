/*
 * Checks how the filter's settings travel through a COM stream, to an open property page and into
 * a state file. Save writes the state block by block and clears the dirty flag only when every
 * write succeeds. Load changes the filter only if all 636 bytes arrive, the style names stay
 * inside their folder and the filter is not dirty; it then tells an open page to refresh. The fake
 * stream counts calls and can fail at a chosen one, and RecordingPage takes the place of the page.
 * WriteStateFile puts the same bytes that Save gives into the module folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "class_ids.h"
#include "filter_fixture.h"
#include "hex_fixture.h"
#include "module_paths.h"
#include "scratch_folder.h"

namespace qv {
namespace {

using qvtest::TestStream;

std::vector<uint8_t> FreshBytes() { return qvtest::ReadHexFixture(QV_FRESH_STATE_FIXTURE); }

TEST(FilterPersist, AFreshFilterIsCleanAndSavesTheDefaultState) {
  TestFilter filter;
  EXPECT_EQ(filter->IsDirty(), S_FALSE);
  ULARGE_INTEGER size{};
  EXPECT_EQ(filter->GetSizeMax(&size), S_OK);
  EXPECT_EQ(size.QuadPart, 636u);
  EXPECT_EQ(filter->GetSizeMax(nullptr), E_POINTER);
  TestStream stream;
  EXPECT_EQ(filter->Save(&stream, TRUE), S_OK);
  // One write for each of the six blocks of the state.
  EXPECT_EQ(stream.writeCalls, 6);
  EXPECT_EQ(stream.bytes, FreshBytes());
}

TEST(FilterPersist, LoadTakesTheWholeStateAndSaveGivesItBackUnchanged) {
  TestFilter filter;
  std::vector<uint8_t> content = StateBytes(EditedState());
  content[200] = 'x';  // behind the category's end: kept as it came
  TestStream stream(content);
  EXPECT_EQ(LoadNamingAMissingStyle(*filter, &stream), S_OK);
  EXPECT_EQ(stream.position, 636u);
  EXPECT_EQ(filter->stateLoaded, 1u);
  EXPECT_EQ(filter->bypass, 0u);
  EXPECT_EQ(filter->IsDirty(), S_FALSE);
  EXPECT_STREQ(filter->state.styleName, "Ballad");
  EXPECT_EQ(filter.Saved(), content);
}

TEST(FilterPersist, SaveClearsDirtyEvenWhenNotAskedTo) {
  TestFilter filter;
  filter->dirty = 1;
  TestStream stream;
  EXPECT_EQ(filter->Save(&stream, FALSE), S_OK);
  EXPECT_EQ(filter->IsDirty(), S_FALSE);
}

TEST(FilterPersist, AFailingWriteEndsTheSaveAndKeepsDirty) {
  struct Case {
    HRESULT failure;
    HRESULT result;
  };
  // A full medium is reported as such, while the other two failures both come back as
  // STG_E_CANTSAVE.
  for (const Case& c : {Case{STG_E_MEDIUMFULL, STG_E_MEDIUMFULL}, Case{E_FAIL, STG_E_CANTSAVE},
                        Case{STG_E_ACCESSDENIED, STG_E_CANTSAVE}}) {
    TestFilter filter;
    filter->dirty = 1;
    TestStream stream;
    stream.failWriteCall = 3;
    stream.writeFailure = c.failure;
    EXPECT_EQ(filter->Save(&stream, TRUE), c.result);
    EXPECT_EQ(stream.writeCalls, 3);
    // Two blocks went out before the third failed: 260 + 260 = 520 bytes.
    EXPECT_EQ(stream.bytes.size(), 520u);
    EXPECT_EQ(filter->IsDirty(), S_OK);
  }
}

// What a failed Load must leave: the fresh settings and the flags as they were.
void ExpectUnchanged(TestFilter& filter) {
  // Saved runs a successful Save, which clears the dirty flag. A test that cares about the flag
  // has to check it before calling this function.
  EXPECT_EQ(filter.Saved(), FreshBytes());
  EXPECT_EQ(filter->stateLoaded, 0u);
  EXPECT_EQ(filter->bypass, 1u);
}

TEST(FilterPersist, AShortStreamChangesNothing) {
  // The lengths stand for an empty stream, one that ends inside the first block, one that ends
  // exactly after the third (260 + 260 + 36 = 556) and one that lacks a single byte.
  for (size_t length : {size_t(0), size_t(100), size_t(556), size_t(635)}) {
    TestFilter filter;
    std::vector<uint8_t> content = StateBytes(EditedState());
    content.resize(length);
    TestStream stream(content);
    EXPECT_EQ(filter->Load(&stream), E_FAIL) << length;
    ExpectUnchanged(filter);
  }
}

TEST(FilterPersist, AFailingReadChangesNothing) {
  // S_FALSE is a success code in COM, so a read tested only for failure would let it through; it
  // has to end the Load like E_FAIL.
  for (HRESULT failure : {E_FAIL, S_FALSE}) {
    TestFilter filter;
    TestStream stream(StateBytes(EditedState()));
    stream.failReadCall = 4;
    stream.readFailure = failure;
    EXPECT_EQ(filter->Load(&stream), E_FAIL);
    EXPECT_EQ(stream.readCalls, 4);
    ExpectUnchanged(filter);
  }
}

TEST(FilterPersist, ADirtyFilterKeepsItsSettingsButReadsPastTheState) {
  TestFilter filter;
  filter->dirty = 1;
  std::vector<uint8_t> content = StateBytes(EditedState());
  content.push_back(0x5A);  // what the host stored next
  TestStream stream(content);
  EXPECT_EQ(filter->Load(&stream), S_OK);
  // The state has to be read even though it is not taken. Otherwise the host would go on reading
  // at the wrong place and find these 636 bytes where it expects its own.
  EXPECT_EQ(stream.position, 636u);
  EXPECT_EQ(filter->IsDirty(), S_OK);
  ExpectUnchanged(filter);
}

TEST(FilterPersist, ADirtyFilterGivenAShortStreamFails) {
  TestFilter filter;
  filter->dirty = 1;
  TestStream stream(std::vector<uint8_t>(300));
  // Being dirty does not excuse a short stream: the settings would have been kept anyway, but the
  // host still has to learn that the data was incomplete.
  EXPECT_EQ(filter->Load(&stream), E_FAIL);
  EXPECT_EQ(filter->IsDirty(), S_OK);
  ExpectUnchanged(filter);
}

TEST(FilterPersist, StyleNamesThatLeaveTheStyleFolderAreRefused) {
  // The names become parts of a path, so separators, a drive prefix and the dot names could lead
  // elsewhere. The last one ends in a space, which Windows strips from file names, so that it
  // would turn into the parent folder again.
  for (const char* name : {"..", ".", "..\\..\\Windows", "a/b", "C:x", ".. "}) {
    for (bool inCategory : {true, false}) {
      TestFilter filter;
      FilterState loaded = EditedState();
      std::strcpy(inCategory ? loaded.styleCategory : loaded.styleName, name);
      TestStream stream(StateBytes(loaded));
      EXPECT_EQ(filter->Load(&stream), E_FAIL) << name;
      ExpectUnchanged(filter);
    }
  }
}

TEST(FilterPersist, AnUnendedStyleNameEndsWithinItsField) {
  TestFilter filter;
  FilterState loaded = EditedState();
  // All 260 bytes are filled and no null is left. Load has to put one into the last byte, which
  // leaves 259 characters.
  std::memset(loaded.styleName, 'n', sizeof loaded.styleName);
  TestStream stream(StateBytes(loaded));
  EXPECT_EQ(LoadNamingAMissingStyle(*filter, &stream), S_OK);
  EXPECT_EQ(std::strlen(filter->state.styleName), 259u);
}

// Takes the place of the property page with a message-only window. Its procedure notes each
// refresh message, its parameters and the style name the filter holds at that moment, and passes
// all other messages on to the window's former procedure.
class RecordingPage : public PageLink {
 public:
  RecordingPage() {
    window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Set before the procedure is exchanged, because Procedure finds its page through this value
    // from its first message on.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The call returns the former procedure, which is kept for the messages not handled here.
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingPage::Procedure)));
  }
  // Destroying the window sends it more messages, and they need previous_. In the destructor's
  // body the members are still there.
  ~RecordingPage() { DestroyWindow(window_); }
  HWND pageWindow() const override { return window_; }

  int refreshes = 0;
  // A refresh sends 0 in both parameters; starting at 99 shows that the zeros really came with the
  // message.
  WPARAM wParam = 99;
  LPARAM lParam = 99;
  std::string styleWhenRefreshed;
  // Has to be set before a Load that succeeds, as Procedure reads the style through it.
  CMFCMidiFilter* filter = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* page = reinterpret_cast<RecordingPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == UM_REFRESH_PAGE) {
      ++page->refreshes;
      page->wParam = w;
      page->lParam = l;
      // Read while the message is being handled, so it proves that the state was taken before the
      // page was told.
      page->styleWhenRefreshed = page->filter->state.styleName;
      page->filter->dirty = 1;  // as the page does, reopening a readable style
      return 0;
    }
    return CallWindowProcA(page->previous_, window, message, w, l);
  }
  HWND window_;
  WNDPROC previous_;
};

TEST(FilterPersist, AnOpenPageIsToldToRefreshAfterTheStateIsTaken) {
  TestFilter filter;
  RecordingPage page;
  page.filter = &*filter;
  filter->openPage = &page;
  TestStream stream(StateBytes(EditedState()));
  EXPECT_EQ(filter->Load(&stream), S_OK);
  // No message loop runs here, so the refresh must have been sent and handled within Load; a
  // posted message would still be waiting.
  EXPECT_EQ(page.refreshes, 1);
  EXPECT_EQ(page.wParam, 0u);
  EXPECT_EQ(page.lParam, 0);
  EXPECT_EQ(page.styleWhenRefreshed, "Ballad");
  // The page is declared after the filter and destroyed before it, so the filter's pointer to it
  // is cleared first.
  filter->openPage = nullptr;
}

TEST(FilterPersist, ALoadWithThePageOpenLeavesTheFilterCleanSoTheNextLoadIsTaken) {
  TestFilter filter;
  RecordingPage page;
  page.filter = &*filter;
  filter->openPage = &page;
  TestStream first(StateBytes(EditedState()));
  EXPECT_EQ(filter->Load(&first), S_OK);
  // The page set the dirty flag during the refresh. Load has to clear it after the message
  // returns, or the second Load below would meet a dirty filter and only read past its state.
  EXPECT_EQ(filter->IsDirty(), S_FALSE);
  FilterState second = EditedState();
  std::strcpy(second.styleName, "Waltz");
  TestStream again(StateBytes(second));
  EXPECT_EQ(filter->Load(&again), S_OK);
  EXPECT_EQ(page.refreshes, 2);
  EXPECT_EQ(page.styleWhenRefreshed, "Waltz");
  EXPECT_EQ(filter->IsDirty(), S_FALSE);
  filter->openPage = nullptr;
}

TEST(FilterPersist, AFailedLoadDoesNotRefreshThePage) {
  TestFilter filter;
  RecordingPage page;
  filter->openPage = &page;
  TestStream stream(std::vector<uint8_t>(10));
  EXPECT_EQ(filter->Load(&stream), E_FAIL);
  EXPECT_EQ(page.refreshes, 0);
  filter->openPage = nullptr;
}

TEST(FilterPersist, TheClassAndThePageAreNamed) {
  TestFilter filter;
  CLSID id{};
  EXPECT_EQ(filter->GetClassID(&id), S_OK);
  EXPECT_TRUE(IsEqualCLSID(id, CLSID_MidiFilter));
  CAUUID pages{};
  EXPECT_EQ(filter->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_TRUE(IsEqualCLSID(pages.pElems[0], CLSID_MidiFilterPropPage));
  // The array comes from the COM task allocator and belongs to the caller.
  CoTaskMemFree(pages.pElems);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The folder has to end in a backslash, because the search pattern is appended to it directly.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
      names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

TEST(StateFile, HoldsTheSavedStateAndReplacesAnEarlierOne) {
  qvtest::ScratchFolder folder;
  SetModuleDirectory(folder.path());
  { std::ofstream(folder.path() + "qvm20.sta", std::ios::binary) << std::string(1000, 'o'); }
  TestFilter filter;
  TestStream stream(StateBytes(EditedState()));
  ASSERT_EQ(LoadNamingAMissingStyle(*filter, &stream), S_OK);
  WriteStateFile(*filter);
  // The earlier file had 1000 bytes, more than the 636 of a state, so writing over it without
  // cutting it would leave a tail of old bytes.
  EXPECT_EQ(FileBytes(folder.path() + "qvm20.sta"), filter.Saved());
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"qvm20.sta"});
  SetModuleDirectory("");
}

TEST(StateFile, AFailedReplaceKeepsTheEarlierFileWholeAndLeavesNoTemporaryFile) {
  qvtest::ScratchFolder folder;
  SetModuleDirectory(folder.path());
  const std::string path = folder.path() + "qvm20.sta";
  { std::ofstream(path, std::ios::binary) << std::string(1000, 'o'); }
  // Held open by another reader that shares nothing: it cannot be replaced.
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Without the lock the replacement would succeed and the test would prove nothing.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TestFilter filter;
  WriteStateFile(*filter);
  // Closed before the check, since FileBytes could not open a file that is held without sharing.
  CloseHandle(held);
  EXPECT_EQ(FileBytes(path), std::vector<uint8_t>(1000, 'o'));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"qvm20.sta"});
  SetModuleDirectory("");
}

TEST(StateFile, WithoutAModuleFolderNothingIsWritten) {
  qvtest::ScratchFolder folder;
  // A file name without a folder would end up in the current directory, so that is pointed at a
  // folder where the file can be looked for.
  SetCurrentDirectoryA(folder.path().c_str());
  TestFilter filter;
  WriteStateFile(*filter);
  EXPECT_EQ(GetFileAttributesA((folder.path() + "qvm20.sta").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(StateFile, AFolderThatCannotBeWrittenIsSilent) {
  SetModuleDirectory("Z:\\no\\such\\folder\\");
  TestFilter filter;
  // There is no result to check: the test passes if the call returns.
  WriteStateFile(*filter);
  SetModuleDirectory("");
}

}  // namespace
}  // namespace qv
