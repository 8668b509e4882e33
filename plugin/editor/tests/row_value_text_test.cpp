/*
 * Runs both text parsers over tables of input and expected result. CaptionValueInRange gets only a
 * top, EditorValueInRange both ends.
 */
#include "row_value_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RowValueText, CaptionsReadUnsignedUpToTheTop) {
  struct Case {
    const char* caption;
    uint32_t top;
    bool ok;
    int16_t value;
  };
  for (const Case& c :
       {Case{"200", 200, true, 200}, Case{"201", 200, false, 0}, Case{"0", 30, true, 0}, Case{"-5", 200, false, 0},
        Case{"", 127, false, 0}, Case{"127", 127, true, 127}, Case{"99999999999999999999999", 200, false, 0}}) {
    int16_t value = -1;
    EXPECT_EQ(CaptionValueInRange(c.caption, c.top, &value), c.ok) << c.caption;
    // A refused text is judged by the return value alone; what it leaves in value is not pinned
    // down.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.caption;
    }
  }
}

TEST(RowValueText, EditorTextMustBeOneNumberInTheRange) {
  struct Case {
    const char* text;
    int low, high;
    bool ok;
    int value;
  };
  // Blanks around the number pass, so " 7 " gives 7, but a letter after it, a lone sign or empty
  // text is refused.
  for (const Case& c : {Case{"25", 0, 200, true, 25}, Case{"250", 0, 200, false, 0}, Case{"", 0, 200, false, 0},
                        Case{"-1", 0, 30, false, 0}, Case{"12", 0, 127, true, 12}, Case{"1x", 0, 127, false, 0},
                        Case{" 7 ", 0, 30, true, 7}, Case{"-", 0, 30, false, 0}}) {
    int value = -1;
    EXPECT_EQ(EditorValueInRange(c.text, c.low, c.high, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace qv
