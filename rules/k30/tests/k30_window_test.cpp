// The "Current Drums Mask" window of the real K30.DLL under Xvfb, worked
// by a dialog driver while the rule's call waits in the dialog. The module
// is copied into a scratch folder of its own, where Save writes K30.dat.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dialog_driver.h"
#include "event_record_printing.h"
#include "import_patch.h"
#include "k30_params_builder.h"
#include "k30_rule.h"
#include "mask_view.h"
#include "message_box_catcher.h"
#include "rule_module_harness.h"
#include "scratch_folder.h"
#include "screen_capture.h"

namespace qv {
namespace {

using qvtest::GlobalEventList;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The zeroed buffer makes a control that is empty or can't be read come back as "", which is what
// the emptied read-outs are compared with.
std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// GetWindowRect answers in screen coordinates, so the corner is converted to the dialog's client
// coordinates, in which child windows are placed. Width and height need no conversion.
ViewFrame FrameOf(HWND dialog) {
  RECT frame;
  GetWindowRect(GetDlgItem(dialog, 1008), &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(dialog, &corner);
  return {corner.x, corner.y, frame.right - frame.left, frame.bottom - frame.top};
}

// A file that can't be opened gives an empty vector, which then fails the comparison with the
// expected bytes.
std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts files and subfolders alike, leaving out names that begin with a dot, such as the "." and
// ".." entries. The folder must end in a separator, because "*" is appended directly. A temporary
// file left behind by Save would raise the count.
int FilesIn(const std::string& folder) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    if (found.cFileName[0] != '.') ++count;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// Takes the place of WriteFile in the module's imports: nothing is written, and the caller sees
// both a count of 0 and a disk-full error.
BOOL WINAPI FailingWriteFile(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

class K30Window : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryA(folder.CopyIn(K30_MODULE_PATH, "K30.DLL").c_str());
    ASSERT_NE(module, nullptr);
    // The step through void* converts between unrelated function pointer types without the warning
    // some compilers give for a direct cast.
    convert = reinterpret_cast<QV12ConvertFunction>(reinterpret_cast<void*>(GetProcAddress(module, "QV12Convert")));
    ASSERT_NE(convert, nullptr);
    // A visible window of known place and size, so that the centring of the dialog over it can be
    // measured.
    owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 900, 700, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // Keys 36, 36, 38, 42: 50, 25 and 25 %; 36 is masked from 40 to 60 %.
    params.showMask = 1;
    params.maskMin[36] = 40, params.maskMax[36] = 60;
  }
  // Runs even when an ASSERT ended SetUp early, hence the null checks. The module is unloaded
  // here, before the folder member holding its copy is destroyed.
  void TearDown() override {
    if (owner) DestroyWindow(owner);
    if (module) FreeLibrary(module);
  }

  // Does not return until the dialog has ended, so a driver has to be set up before this is
  // called. The same zeroed amounts serve for both amount arguments.
  int32_t Call(GlobalEventList& list, HWND parent) {
    return convert(parent, &params, &list.handle, &list.capacity, &list.used, &amounts, &amounts, 0x0204, 0, 120, 11);
  }
  std::vector<EventRecord> Part() const {
    return {MakeNote(0, 36, 100, 60, 0), MakeNote(120, 36, 100, 60, 0), MakeNote(240, 38, 100, 60, 0),
            MakeNote(360, 42, 100, 60, 0)};
  }
  // Relies on the folder's path ending in a separator, as FilesIn does.
  std::string DatPath() const { return folder.path() + "K30.dat"; }
  // Looks the window class up under the module's own handle. The tests expect it to exist while
  // the dialog is open and to be gone once the call has returned.
  bool ClassRegistered() const {
    WNDCLASSA cls;
    return GetClassInfoA(module, "QV12DRAW", &cls) != 0;
  }

  qvtest::ScratchFolder folder;
  HMODULE module = nullptr;
  QV12ConvertFunction convert = nullptr;
  HWND owner = nullptr;
  K30Params params = qvtest::QuietK30Params();
  FeatureAmounts amounts{};
};

TEST_F(K30Window, ShowsTheMaskOverThePartCentredOnItsOwner) {
  GlobalEventList list(Part(), 480);
  // Set at the end of the callback. A failed ASSERT there leaves only the callback and not the
  // test, so the flag is what shows that all the checks were reached.
  std::atomic<bool> checked{false};
  qvtest::DialogDriver driver([&](HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Current Drums Mask");
    RECT own, over;
    GetWindowRect(dialog, &own);
    GetWindowRect(owner, &over);
    // Half of the width left over goes to each side: with the owner at 60 and 900 wide, a dialog
    // 500 wide would start at 60 + 400 / 2 = 260.
    EXPECT_EQ(own.left, over.left + ((over.right - over.left) - (own.right - own.left)) / 2);
    EXPECT_EQ(own.top, over.top + ((over.bottom - over.top) - (own.bottom - own.top)) / 2);

    // The drawing child sits on the frame: whole columns, 100 % in its height.
    const HWND child = FindWindowExA(dialog, nullptr, "QV12DRAW", nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(ClassRegistered());
    const ViewFrame frame = FrameOf(dialog);
    const MaskLayout layout = LayoutMaskView(frame);
    RECT placed;
    GetWindowRect(child, &placed);
    POINT corner{placed.left, placed.top};
    ScreenToClient(dialog, &corner);
    EXPECT_EQ(corner.x, frame.left);
    EXPECT_EQ(corner.y, frame.top);
    // The integer division drops the pixels that don't fill 64 equal columns: a frame 400 wide
    // gives 6 * 64 + 2 = 386.
    EXPECT_EQ(placed.right - placed.left, frame.width / 64 * 64 + 2);
    EXPECT_EQ(placed.bottom - placed.top, layout.viewHeight + 2);

    // Key 36 is column 13: blue between 40 and 60 %, its share red at 50 %;
    // key 23 (column 0) is not masked and not played.
    Sleep(300);
    // The middle of the column, away from its edges. Column 0 is key 23, so key 36 is column 36 -
    // 23 = 13.
    const int x36 = 13 * layout.columnWidth + layout.columnWidth / 2;
    // Rows count downwards from the top, so a percentage is subtracted from the view's height: at
    // 3 pixels per percent in a view 300 high, 45 % is row 300 - 135 = 165.
    const auto at = [&](int percent) { return layout.viewHeight - int(percent * layout.scale); };
    EXPECT_EQ(qvtest::ClientPixel(child, x36, at(45)), kBlue);
    // 50 % also lies inside the blue band, so this shows that the share is drawn over the mask.
    EXPECT_EQ(qvtest::ClientPixel(child, x36, at(50)), kRed);
    EXPECT_EQ(qvtest::ClientPixel(child, x36, at(70)), kWhite);
    EXPECT_EQ(qvtest::ClientPixel(child, 1, at(50)), kWhite);

    // The read-outs under the mouse, emptied over the dialog itself.
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(x36, layout.viewHeight));
    EXPECT_EQ(Text(dialog, 1017), "36");
    EXPECT_EQ(Text(dialog, 1018), "0 %");
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(Text(dialog, 1017), "23");
    EXPECT_EQ(Text(dialog, 1018), "100 %");
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "k30_mask_window"));
    SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Text(dialog, 1017), "");
    EXPECT_EQ(Text(dialog, 1018), "");
    // Has to come before the click, which lets the dialog end and the waiting call return.
    checked = true;
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list, owner), 1);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(driver.timedOut());
  EXPECT_FALSE(ClassRegistered());
  EXPECT_EQ(list.LockCount(), 0u);
}

// The old file is longer than the new one, so overwriting it in place without cutting it off would
// leave 488 stray bytes and fail the comparison.
TEST_F(K30Window, SaveReplacesK30DatByExactly512Bytes) {
  { std::ofstream(DatPath(), std::ios::binary) << std::string(1000, 'x'); }
  GlobalEventList list(Part(), 480);
  qvtest::DialogDriver driver([](HWND dialog) {
    qvtest::ClickButton(dialog, 1020);
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list, owner), 1);
  KeyHistogram shares{};
  shares[36] = 50, shares[38] = 25, shares[42] = 25;
  const std::array<uint8_t, kK30DatSize> expected = K30DatBytes(shares);
  EXPECT_EQ(FileBytes(DatPath()), std::vector<char>(expected.begin(), expected.end()));
  EXPECT_EQ(FilesIn(folder.path()), 2);  // the module and K30.dat
}

// The call still answers 1: a save that fails does not make the rule fail. The old 1000 bytes must
// survive unchanged.
TEST_F(K30Window, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  { std::ofstream(DatPath(), std::ios::binary) << std::string(1000, 'x'); }
  qvtest::ImportPatch patch(module, "KERNEL32.dll", "WriteFile", reinterpret_cast<const void*>(&FailingWriteFile));
  // Without this check, a patch that did not take hold would let the real write go through and
  // test something else.
  ASSERT_TRUE(patch.applied());
  GlobalEventList list(Part(), 480);
  qvtest::DialogDriver driver([](HWND dialog) {
    qvtest::ClickButton(dialog, 1020);
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list, owner), 1);
  EXPECT_EQ(FileBytes(DatPath()), std::vector<char>(1000, 'x'));
  EXPECT_EQ(FilesIn(folder.path()), 2);
}

// The name Save wants is taken by a directory. The call must still succeed and leave nothing extra
// in the folder.
TEST_F(K30Window, AFolderNamedK30DatStaysAFolder) {
  ASSERT_TRUE(CreateDirectoryA(DatPath().c_str(), nullptr));
  GlobalEventList list(Part(), 480);
  qvtest::DialogDriver driver([](HWND dialog) {
    qvtest::ClickButton(dialog, 1020);
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list, owner), 1);
  EXPECT_NE(GetFileAttributesA(DatPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(FilesIn(folder.path()), 2);
  // Removes only an empty directory, which this one is unless something was written into it.
  RemoveDirectoryA(DatPath().c_str());
}

TEST_F(K30Window, CloseCancelAndTheSystemCloseEachEndTheWindow) {
  // Three ways out: the button, the IDCANCEL command that Escape also sends in a dialog, and the
  // system menu's Close.
  const std::function<void(HWND)> closers[] = {
      [](HWND dialog) { qvtest::ClickButton(dialog, IDOK); },
      [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); },
      [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  // Each round opens the dialog again from the same loaded module, so the window class must be
  // registered and released anew each time.
  for (const auto& close : closers) {
    GlobalEventList list(Part(), 480);
    qvtest::DialogDriver driver(close);
    EXPECT_EQ(Call(list, owner), 1);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_FALSE(ClassRegistered());
    EXPECT_EQ(list.LockCount(), 0u);
  }
}

// The host may call from another thread than its page's: the dialog runs
// on the calling thread, owned by the page's window on the test's.
TEST_F(K30Window, RunsOnAThreadOfItsOwnOverAnotherThreadsOwner) {
  GlobalEventList list(Part(), 480);
  // -1 means that the call has not returned yet. Meanwhile the test's thread pumps messages,
  // because the dialog's thread sends some to the owner window and would block if the owner's
  // thread did not handle them.
  std::atomic<int32_t> result{-1};
  std::atomic<bool> owned{false};
  std::thread caller([&] {
    qvtest::MessageBoxCatcher catcher(IDCANCEL);
    qvtest::DialogDriver driver([&](HWND dialog) {
      owned = GetWindow(dialog, GW_OWNER) == owner;
      qvtest::ClickButton(dialog, IDOK);
    });
    result = Call(list, owner);
  });
  while (result == -1) qvtest::PumpMessages(10);
  // The result is stored before the thread's driver and catcher are destroyed, so the thread may
  // still be running when the loop ends.
  caller.join();
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(owned);
  EXPECT_EQ(list.LockCount(), 0u);
}

TEST_F(K30Window, ShowsWithoutAnOwner) {
  ShowWindow(owner, SW_HIDE);
  GlobalEventList list(Part(), 480);
  // Starts as false, so the check after the call passes only if the callback ran and found no
  // owner.
  std::atomic<bool> ownerless{false};
  qvtest::DialogDriver driver([&](HWND dialog) {
    ownerless = GetWindow(dialog, GW_OWNER) == nullptr;
    Sleep(300);
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "k30_mask_window_no_owner"));
    qvtest::ClickButton(dialog, IDOK);
  });
  EXPECT_EQ(Call(list, nullptr), 1);
  EXPECT_TRUE(ownerless);
  EXPECT_EQ(list.LockCount(), 0u);
}

}  // namespace
}  // namespace qv
