/*
 * Checks how a style's description field is split into visible text, four optional regulator axes
 * and a label. The text runs up to the first "%" or "$"; after it come groups of "%" and four
 * characters, then perhaps "$" and the label. The table covers the syntax with zero-padded fields,
 * and the separate tests cover where the field itself ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "style_description.h"

namespace qv {
namespace {

constexpr size_t kFieldSize = 480;

StyleDescription Parse(const std::string& text) {
  // The zero fill ends a short text with a NUL, as in a padded field; a text longer than the field
  // would be cut to its size.
  std::vector<uint8_t> field(kFieldSize, 0);
  std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
  return ParseStyleDescription(field.data(), field.size());
}

constexpr int kLeft = -1;  // the axis is left as it is

struct TailCase {
  const char* field;
  const char* text;
  int axes[4];
  const char* label;
};

class StyleDescriptionTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(StyleDescriptionTail, GivesTextAxesAndLabel) {
  const TailCase& c = GetParam();
  const StyleDescription d = Parse(c.field);
  EXPECT_EQ(d.text, c.text);
  EXPECT_EQ(d.variableLabel, c.label);
  for (int axis = 0; axis < 4; ++axis) {
    SCOPED_TRACE(axis);
    // An axis left alone must hold no value at all, which is not the same as row 0.
    if (c.axes[axis] == kLeft)
      EXPECT_FALSE(d.regulatorAxes[axis].has_value());
    else
      EXPECT_EQ(d.regulatorAxes[axis], std::optional<uint32_t>(uint32_t(c.axes[axis])));
  }
}

// Each digit gives its value less one. In "%1254%67x7" the first group sets {0, 1, 4, 3}; the
// second changes the axes to 5, 6 and 6 but keeps the 4 where the "x" stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleDescriptionTail,
    ::testing::Values(
        TailCase{"Soft swing", "Soft swing", {kLeft, kLeft, kLeft, kLeft}, "Variable"},
        TailCase{"", "", {kLeft, kLeft, kLeft, kLeft}, "Variable"},
        // The rows 1, 2, 5 and 4 are rows 0, 1, 4 and 3 of the page.
        TailCase{"Soft swing%1254$Brushes", "Soft swing", {0, 1, 4, 3}, "Brushes"},
        TailCase{"Soft swing%9254", "Soft swing", {kLeft, 1, 4, 3}, "Variable"},
        TailCase{"Calm%0812", "Calm", {kLeft, kLeft, 0, 1}, "Variable"},
        TailCase{"Calm$Pan", "Calm", {kLeft, kLeft, kLeft, kLeft}, "Pan"},
        TailCase{"Calm$", "Calm", {kLeft, kLeft, kLeft, kLeft}, ""},
        // A later group overrides, a character outside 1..7 keeps the earlier one.
        TailCase{"%1254%67x7$Lift", "", {5, 6, 4, 6}, "Lift"},
        // A group the text ends inside ends the tail: not taken, no label.
        TailCase{"Calm%12", "Calm", {kLeft, kLeft, kLeft, kLeft}, "Variable"},
        TailCase{"Calm%1254%7$X", "Calm", {0, 1, 4, 3}, "Variable"},
        // Only a "$" right after the groups introduces the label.
        TailCase{"Calm%1254 more$X", "Calm", {0, 1, 4, 3}, "Variable"},
        // Inside a group "$" is only a character outside 1..7.
        TailCase{"%12$4", "", {0, 1, kLeft, 3}, "Variable"}));

TEST(StyleDescription, TextEndsAtTheFirstNul) {
  std::vector<uint8_t> field(kFieldSize, 'z');
  // The length is given by hand because the literal holds a NUL: 4 + 1 + 5 + 2 = 12 bytes. The "z"
  // bytes behind them would show up in the results if parsing went past the NUL.
  std::memcpy(field.data(), "Calm\0%1254$X", 12);
  const StyleDescription d = ParseStyleDescription(field.data(), field.size());
  EXPECT_EQ(d.text, "Calm");
  EXPECT_FALSE(d.regulatorAxes[0].has_value());
  EXPECT_EQ(d.variableLabel, "Variable");
}

TEST(StyleDescription, AFieldWithoutNulEndsAtItsEnd) {
  std::vector<uint8_t> field(kFieldSize, 'a');
  // The "$" is at index 477, so the label is the two bytes left, 478 and 479.
  field[kFieldSize - 3] = '$';
  const StyleDescription d = ParseStyleDescription(field.data(), field.size());
  EXPECT_EQ(d.text, std::string(kFieldSize - 3, 'a'));
  EXPECT_EQ(d.variableLabel, "aa");
}

TEST(StyleDescription, AGroupCutByTheFieldsEndIsNotTaken) {
  std::vector<uint8_t> field(kFieldSize, 'a');
  // The "%" at index 476 has just three digits before the field ends. The text still stops at the
  // "%", though no axis is set.
  std::memcpy(&field[kFieldSize - 4], "%123", 4);
  const StyleDescription d = ParseStyleDescription(field.data(), field.size());
  EXPECT_EQ(d.text.size(), kFieldSize - 4);
  EXPECT_FALSE(d.regulatorAxes[0].has_value());
}

}  // namespace
}  // namespace qv
