/*
 * Checks the string rules around style files: BuildStylePath makes a path below STYLES or refuses
 * the names, and StyleNameFromFileName gets a style's name back from a file name.
 */
#include <gtest/gtest.h>

#include "style_path.h"

namespace qv {
namespace {

TEST(StylePath, IsBuiltBelowTheStyleFolder) {
  EXPECT_EQ(BuildStylePath("C:\\Plug\\", "Latin", "Bossa"), std::optional<std::string>("C:\\Plug\\STYLES\\Latin\\Bossa.cnv"));
  // A dot belongs to the name, so .cnv is appended and Soft isn't replaced.
  EXPECT_EQ(BuildStylePath("C:\\Plug\\", "Latin", "Bossa.Soft"),
            std::optional<std::string>("C:\\Plug\\STYLES\\Latin\\Bossa.Soft.cnv"));
}

class RefusedName : public ::testing::TestWithParam<const char*> {};

// One bad name on either side is enough to refuse the path.
TEST_P(RefusedName, AsCategoryAndAsStyle) {
  EXPECT_FALSE(IsValidStyleName(GetParam()));
  EXPECT_EQ(BuildStylePath("C:\\Plug\\", GetParam(), "Bossa"), std::nullopt);
  EXPECT_EQ(BuildStylePath("C:\\Plug\\", "Latin", GetParam()), std::nullopt);
}

// Covers folder steps, separators, drive colons and names of nothing but dots and spaces.
INSTANTIATE_TEST_SUITE_P(OutsideTheStyleFolder, RefusedName,
                         ::testing::Values("", ".", "..", "...", ".. ", " ..", "..\\..\\x", "a\\b", "a/b", "../x",
                                           "C:x", "C:\\Windows", "\\\\server\\share"));

TEST(StylePath, NamesWithDotsInsideAreNames) {
  for (const char* name : {"Bossa.Soft", "..Bossa", ".hidden", "a..b", "Slow waltz"}) {
    EXPECT_TRUE(IsValidStyleName(name)) << name;
  }
}

TEST(StylePath, OnlyTheCnvExtensionIsStripped) {
  EXPECT_EQ(StyleNameFromFileName("Bossa.Soft.cnv"), std::optional<std::string>("Bossa.Soft"));
  EXPECT_EQ(StyleNameFromFileName("Bossa.cnv"), std::optional<std::string>("Bossa"));
  EXPECT_EQ(StyleNameFromFileName("WALTZ.CNV"), std::optional<std::string>("WALTZ"));
  EXPECT_EQ(StyleNameFromFileName("Waltz.Cnv"), std::optional<std::string>("Waltz"));
  // An empty name, unlike nullopt, says that the extension matched; IsValidStyleName refuses such
  // a name.
  EXPECT_EQ(StyleNameFromFileName(".cnv"), std::optional<std::string>(""));
  EXPECT_EQ(StyleNameFromFileName("Bossa.cnv.bak"), std::nullopt);
  EXPECT_EQ(StyleNameFromFileName("Bossa.txt"), std::nullopt);
  EXPECT_EQ(StyleNameFromFileName("cnv"), std::nullopt);
  EXPECT_EQ(StyleNameFromFileName(""), std::nullopt);
}

}  // namespace
}  // namespace qv
