/*
 * Paints a subclassed STATIC control and reads its pixels, showing that the text it draws lives in
 * the field object and not in the window.
 */
#include "static_bk.h"

#include <gtest/gtest.h>

#include "control_host.h"

namespace qv {
namespace {

// Counts pure black pixels of a 60 x 20 field, staying 3 pixels inside so that the black frame is
// left out and only text counts.
int BlackPixels(HWND field) {
  int n = 0;
  for (int y = 3; y < 17; ++y)
    for (int x = 3; x < 57; ++x) n += qvtest::ClientPixel(field, x, y) == RGB(0, 0, 0);
  return n;
}

TEST(StaticBk, SetWindowTextChangesWhatItPaintsButNotTheWindowText) {
  ControlHost host;
  HWND handle = CreateWindowExA(0, "STATIC", "tmpl", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 60, 20, host.hwnd(),
                                nullptr, nullptr, nullptr);
  CStaticBk field;
  field.Subclass(handle);
  field.backgroundColour = RGB(0x4B, 0xD7, 0x4B);
  Repaint(handle);
  EXPECT_EQ(qvtest::ClientPixel(handle, 0, 0), RGB(0, 0, 0));  // the black frame
  EXPECT_EQ(qvtest::ClientPixel(handle, 3, 3), RGB(0x4B, 0xD7, 0x4B));
  EXPECT_EQ(BlackPixels(handle), 0);  // the template text is not shown

  // The field takes this text for itself; GetWindowTextA below still returns the template's.
  SetWindowTextA(handle, "60...140");
  Repaint(handle);
  EXPECT_EQ(field.text, "60...140");
  EXPECT_GT(BlackPixels(handle), 0);
  char text[16] = {};
  GetWindowTextA(handle, text, sizeof text);
  EXPECT_STREQ(text, "tmpl");
}

TEST(StaticBk, ANewFieldIsLightGreenAndEmpty) {
  CStaticBk field;
  EXPECT_EQ(field.backgroundColour, RGB(0xAF, 0xFF, 0xAF));
  EXPECT_EQ(field.text, "");
}

}  // namespace
}  // namespace qv
