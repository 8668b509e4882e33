// The page's self-drawn controls side by side, with the plug-in's own
// pictures, saved as a screenshot for people to look at.
#include <gtest/gtest.h>

#include <string>

#include "control_host.h"
#include "editor_resources.h"
#include "gdi_object.h"
#include "grad_btn.h"
#include "gradient.h"
#include "reg2d.h"
#include "slider.h"
#include "static_bk.h"
#include "wine_paths.h"

namespace qv {
namespace {

// One button to draw: the gradient's top colour, the amount added to each channel per row, and the
// button's mode, face number, check state and caption.
struct Face {
  COLORREF top;
  int step;
  uint32_t pushMode, faceIndex, checked;
  const char* caption;
};

TEST(EditorScreenshot, FourFacesTwoFieldsARegulatorAndASlider) {
  // The knob bitmaps come from this module and the slider is constructed with its handle, so it
  // stays loaded until the window has been destroyed and the picture saved.
  HMODULE plugin = LoadLibraryA(qvtest::WindowsPath(QV_PLUGIN_DLL).c_str());
  ASSERT_NE(plugin, nullptr);
  ControlHost host;

  const Face faces[4] = {{RGB(0xD2, 0xD2, 0xD2), -3, 1, 0, 0, "120"},
                         {RGB(0xB4, 0xFF, 0xB4), -3, 1, 2, 0, "80"},
                         {RGB(0xC0, 0xC0, 0x46), 2, 0, 0, 1, "i"},
                         {RGB(0xC0, 0x64, 0x64), 2, 0, 0, 1, "m"}};
  // Declared before the buttons, which keep pointers into this array, so the gradients are
  // destroyed after them.
  CGradient gradients[4];
  CGradBtn buttons[4];
  for (int i = 0; i < 4; ++i) {
    gradients[i].Create(faces[i].top, faces[i].step, RECT{0, 0, 1, 32});
    HWND b = CreateWindowExA(0, "BUTTON", faces[i].caption, WS_CHILD | WS_VISIBLE, 10 + 56 * i, 10, 48, 32,
                             host.hwnd(), nullptr, nullptr, nullptr);
    buttons[i].Subclass(b);
    SendMessageA(b, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    buttons[i].pushMode = faces[i].pushMode;
    buttons[i].faceIndex = faces[i].faceIndex;
    // Each face in every slot, so whichever the state picks is this one.
    for (const CGradient*& slot : buttons[i].faces) slot = &gradients[i];
    // Only the two toggles, with pushMode 0, are checked, so the picture shows both raised and
    // sunken edges.
    SendMessageA(b, BM_SETCHECK, faces[i].checked, 0);
  }

  CStaticBk fields[2];
  const char* texts[2] = {"60...140", "1/8"};
  for (int i = 0; i < 2; ++i) {
    HWND f = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 240 + 70 * i, 14, 62, 20, host.hwnd(), nullptr,
                             nullptr, nullptr);
    fields[i].Subclass(f);
    SetWindowTextA(f, texts[i]);
  }
  fields[1].backgroundColour = RGB(0x4B, 0xD7, 0x4B);

  // Slot order matters: 0 dark shadow, 1 highlight, 2 shadow, 3 face. The regulator borrows all
  // four, the slider the first three.
  fw::Pen pens[4] = {fw::Pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW))),
                     fw::Pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT))),
                     fw::Pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))),
                     fw::Pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)))};
  // Each slot loads its own copy of the one picture. This array owns the handles and the regulator
  // only borrows them.
  fw::Bitmap knobs[8];
  CReg2D regulator;
  for (int i = 0; i < 8; ++i) {
    knobs[i].Reset(LoadBitmapA(plugin, MAKEINTRESOURCEA(IDB_KNOB)));
    regulator.knob.knobPictures[i] = knobs[i].get();
  }
  for (int i = 0; i < 4; ++i) regulator.pens[i] = pens[i].get();
  // The regulator works through pointers to these two, so they must live as long as it is used.
  // 150 puts the knob right of the centre and 60 below it.
  int16_t x = 150, y = 60;
  regulator.xValue = &x;
  regulator.yValue = &y;
  regulator.xActive = regulator.yActive = 1;
  ASSERT_TRUE(regulator.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 60, 156, 206}, host.hwnd(),
                               IDC_REGULATOR0));
  regulator.PlaceKnob();

  CSlider slider(plugin);
  for (int i = 0; i < 3; ++i) slider.scalePens[i] = pens[i].get();
  ASSERT_TRUE(slider.Create(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{180, 120, 420, 150}, host.hwnd(), IDC_SLIDER));
  slider.SetValue(120);

  SetFocus(host.hwnd());
  Repaint(host.hwnd());

  struct Rule {
    const char* face;
    bool (*holds)(COLORREF);
  };
  // A gradient adds its step to all three channels alike, so the differences between them stay
  // those of the top colour: 0xFF - 0xB4 = 75, 0xC0 - 0x46 = 122, 0xC0 - 0x64 = 92. No channel is
  // clamped on the way: yellow's largest is 192 + 2 * 30 = 252.
  const Rule rules[4] = {
      {"grey", [](COLORREF c) { return Red(c) == Green(c) && Green(c) == Blue(c); }},
      {"green", [](COLORREF c) { return Green(c) - Red(c) == 75; }},
      {"yellow", [](COLORREF c) { return Red(c) - Blue(c) == 122 && Red(c) == Green(c); }},
      {"red", [](COLORREF c) { return Red(c) - Green(c) == 92 && Green(c) == Blue(c); }}};
  // Rows 0 and 31 are the raised or sunken edge lines, so only the rows between them follow the
  // gradient.
  for (int i = 0; i < 4; ++i)
    for (int row = 1; row < 31; ++row)
      EXPECT_TRUE(rules[i].holds(qvtest::ClientPixel(buttons[i].hwnd(), 4, row))) << rules[i].face << " row " << row;

  const std::string folder = qvtest::WindowsPath(QV_SCREENSHOT_DIR);
  // The result is ignored because the call also fails when the folder exists; a folder that can't
  // be used shows up in the capture below.
  CreateDirectoryA(folder.c_str(), nullptr);
  EXPECT_TRUE(qvtest::CaptureWindow(host.hwnd(), folder + "\\editor_controls.bmp"));
  host.Destroy();
  FreeLibrary(plugin);
}

}  // namespace
}  // namespace qv
