// The pieces the rule modules' dialogs add to the framework: centring over
// an owner, a class of their own for a dialog's life, a file written whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "center_on_owner.h"
#include "named_window_class.h"
#include "replace_file.h"
#include "window.h"

namespace fw {
namespace {

// A bare pop-up has no frame, so its window rectangle is exactly the position and size given.
// Without WS_VISIBLE nothing appears on the screen.
HWND Popup(int left, int top, int width, int height, HWND owner) {
  return CreateWindowExA(0, "STATIC", "", WS_POPUP, left, top, width, height, owner, nullptr, nullptr, nullptr);
}

TEST(CenterOnOwner, KeepsTheSizeAndCentresOverTheOwner) {
  const HWND owner = Popup(100, 50, 600, 400, nullptr);
  const HWND window = Popup(0, 0, 201, 100, owner);
  CenterOnOwner(window);
  RECT placed;
  GetWindowRect(window, &placed);
  // (600 - 201) / 2 = 199, (400 - 100) / 2 = 150.
  EXPECT_EQ(placed.left, 299);
  // The offsets are added to the owner's corner: 100 + 199 = 299 and 50 + 150 = 200. The odd
  // difference of 399 is halved downwards.
  EXPECT_EQ(placed.top, 200);
  EXPECT_EQ(placed.right - placed.left, 201);
  EXPECT_EQ(placed.bottom - placed.top, 100);
  DestroyWindow(window);
  DestroyWindow(owner);
}

TEST(CenterOnOwner, LeavesAWindowWithoutOwnerWhereItIs) {
  const HWND window = Popup(30, 40, 200, 100, nullptr);
  CenterOnOwner(window);
  RECT placed;
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, 40);
  DestroyWindow(window);
}

// Asks Windows rather than the holder, so the tests see whether the class really exists for this
// module.
bool Registered(const char* name, WNDCLASSA* cls) { return GetClassInfoA(Window::ThisModule(), name, cls) != FALSE; }

TEST(NamedWindowClass, LivesWithItsLastHolderAndPaintsWhite) {
  WNDCLASSA cls;
  {
    NamedWindowClass first(Window::ThisModule(), "FwNamedTest");
    ASSERT_TRUE(first.registered());
    ASSERT_TRUE(Registered("FwNamedTest", &cls));
    EXPECT_EQ(cls.hbrBackground, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(cls.style, UINT(CS_HREDRAW | CS_VREDRAW));
    {
      // A second registration of the same name would fail in Windows, so this holder has to share
      // the first one's. Its end must not take the class away from the first.
      NamedWindowClass second(Window::ThisModule(), "FwNamedTest");
      EXPECT_TRUE(second.registered());
    }
    EXPECT_TRUE(Registered("FwNamedTest", &cls));
    Window window;
    ASSERT_TRUE(window.Create(0, WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0, "FwNamedTest"));
    // The object is found by its handle only if the named class uses Window's procedure, which
    // attaches it during creation.
    EXPECT_EQ(Window::FromHandle(window.hwnd()), &window);
    // Windows does not unregister a class that still has windows, so the window has to go before
    // its holder.
    window.Destroy();
  }
  EXPECT_FALSE(Registered("FwNamedTest", &cls));
}

// Each test works in a temporary folder named after the process, so parallel runs do not collide.
// Tests within one process run in turn, and TearDown clears the folder between them.
class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    folder = std::string(temp) + "fw_replace_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    path = folder + "data.bin";
  }
  void TearDown() override {
    // A test may have left a file or a folder at this path, so both removals are tried and the
    // unsuitable one simply fails. The enclosing folder comes last because it must be empty.
    DeleteFileA(path.c_str());
    RemoveDirectoryA(path.c_str());
    RemoveDirectoryA(folder.c_str());
  }
  std::vector<char> Bytes() const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts the names in the folder that do not start with a dot, which skips "." and "..". A
  // forgotten temporary file would raise the count.
  int Entries() const {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    int count = 0;
    if (search == INVALID_HANDLE_VALUE) return 0;
    do count += found.cFileName[0] != '.';
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
  }
  std::string folder;
  std::string path;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesALongerOne) {
  EXPECT_TRUE(ReplaceFile(path.c_str(), "abc", 3));
  EXPECT_EQ(Bytes(), (std::vector<char>{'a', 'b', 'c'}));
  { std::ofstream(path, std::ios::binary) << std::string(1000, 'x'); }
  // Two bytes replace a thousand; writing over the old file without truncating it would leave 998
  // of the x's behind.
  EXPECT_TRUE(ReplaceFile(path.c_str(), "de", 2));
  EXPECT_EQ(Bytes(), (std::vector<char>{'d', 'e'}));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTest, AFolderInTheWayStaysAndNoTemporaryFileIsLeft) {
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_FALSE(ReplaceFile(path.c_str(), "abc", 3));
  EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // The one entry is the obstructing folder itself; a temporary file left behind would make it
  // two.
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ReplaceFileTest, AMissingFolderGivesNoFile) {
  EXPECT_FALSE(ReplaceFile((folder + "none\\data.bin").c_str(), "abc", 3));
  // Neither a file nor the missing folder "none" may have been created.
  EXPECT_EQ(Entries(), 0);
}

}  // namespace
}  // namespace fw
