/*
 * Checks which style names a loaded state may bring. IsPlainStyleName is tried on single names,
 * then AcceptLoadedStyleNames on a whole state whose two name fields are filled by hand. The
 * latter also ends a name that fills its field, so these tests look at the bytes around the end
 * too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "filter_defaults.h"
#include "loaded_state_check.h"

namespace qv {
namespace {

TEST(LoadedStateCheck, NamesInsideTheStyleFolderPass) {
  for (const char* name : {"", "Swing", "Jazz Ballad", "v1.2", ".hidden", "a..b", "..x", "x.."})
    EXPECT_TRUE(IsPlainStyleName(name)) << '"' << name << '"';
}

// Separators, colons and names of nothing but dots and spaces are refused. Windows drops trailing
// dots and spaces, so \".. \" could still act as \"..\".
TEST(LoadedStateCheck, NamesThatReachOutsideAreRefused) {
  for (const char* name : {".", "..", "...", ".. ", " ..", ". .", "a\\b", "\\", "a/b", "/", "C:", "x:y", "..\\..",
                           "../up"})
    EXPECT_FALSE(IsPlainStyleName(name)) << '"' << name << '"';
}

TEST(LoadedStateCheck, BothNamesAreChecked) {
  FilterState state = FreshFilterState();
  std::strcpy(state.styleCategory, "Jazz");
  std::strcpy(state.styleName, "..");
  EXPECT_FALSE(AcceptLoadedStyleNames(state));
  std::strcpy(state.styleCategory, "..");
  std::strcpy(state.styleName, "Swing");
  EXPECT_FALSE(AcceptLoadedStyleNames(state));
  std::strcpy(state.styleCategory, "Jazz");
  EXPECT_TRUE(AcceptLoadedStyleNames(state));
}

// Both fields are 260 bytes without a NUL. The last byte becomes the end, which leaves 259
// characters.
TEST(LoadedStateCheck, AnUnendedNameEndsWithinItsField) {
  FilterState state = FreshFilterState();
  std::memset(state.styleCategory, 'c', sizeof state.styleCategory);
  std::memset(state.styleName, 'n', sizeof state.styleName);
  EXPECT_TRUE(AcceptLoadedStyleNames(state));
  EXPECT_EQ(std::strlen(state.styleCategory), 259u);
  EXPECT_EQ(std::strlen(state.styleName), 259u);
  EXPECT_EQ(state.amounts.pairs[0].amount, 100);  // the field after it is untouched
}

TEST(LoadedStateCheck, WhatFollowsAnEndedNameStaysAsItCame) {
  FilterState state = FreshFilterState();
  std::memset(state.styleName, 'n', sizeof state.styleName);
  state.styleName[4] = '\0';
  EXPECT_TRUE(AcceptLoadedStyleNames(state));
  EXPECT_EQ(state.styleName[5], 'n');
  EXPECT_EQ(state.styleName[259], 'n');
}

TEST(LoadedStateCheck, APathHiddenBehindTheEndIsNotLookedAt) {
  FilterState state = FreshFilterState();
  std::strcpy(state.styleName, "Swing");
  // Offset 6 is just past the five letters of Swing and their NUL.
  std::strcpy(state.styleName + 6, "..\\..\\x");
  EXPECT_TRUE(AcceptLoadedStyleNames(state));
}

}  // namespace
}  // namespace qv
