// The open page on the screen, as a user sees it in a host's frame.
#include <gtest/gtest.h>

#include "page_window_fixture.h"
#include "property_frame.h"
#include "screen_capture.h"

namespace qv {
namespace {

TEST_F(PageWindow, TheOpenPageShowsTheStyleItsRowsRegulatorsAndSlider) {
  qvtest::PropertyFrame host(page);
  ASSERT_EQ(host.activateResult(), S_OK);
  HWND window = host.PageWindow();
  qvtest::PumpMessages(300);
  // A checked keep toggle is yellow, a value button of a kept row grey, one
  // of a row with a start value green; the disabled Wheel row is grey.
  const auto centre = [window](int id) {
    HWND control = GetDlgItem(window, id);
    RECT r;
    GetClientRect(control, &r);
    return qvtest::ClientPixel(control, 3, r.bottom / 2);
  };
  const COLORREF keptToggle = centre(1050), valueOfKept = centre(1056), valueOfStart = centre(1055);
  EXPECT_GT(GetRValue(keptToggle), GetBValue(keptToggle) + 0x30);  // yellow
  EXPECT_EQ(GetRValue(valueOfKept), GetGValue(valueOfKept));        // grey
  EXPECT_GT(GetGValue(valueOfStart), GetRValue(valueOfStart) + 0x20);  // green
  EXPECT_TRUE(qvtest::SaveScreenshot(host.hwnd(), "property_page"));
}

}  // namespace
}  // namespace qv
