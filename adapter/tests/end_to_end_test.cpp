/*
 * Takes one filter through a whole session as a host would: register, load, create and open the
 * module, send events, save and load its state, show its page and shut down. The steps build on
 * each other, and the closing checks expect every reference taken on the way to have been given
 * back.
 */
#include <gtest/gtest.h>

#include "pontavo_fixture.h"
#include "screen_capture.h"

namespace pontavo {
namespace {

using Lines = std::vector<std::string>;

class EndToEnd : public PontavoTest {};

TEST_F(EndToEnd, AHostRunsAFilterAndShowsItsPage) {
  // Has to come before Load, which is when the registered filter is examined.
  RegisterFilter(qvtest::CLSID_TestMfxFilter, nullptr);  // tested at this load
  ASSERT_TRUE(Load());
  IMidiModule* module = nullptr;
  ASSERT_EQ(factory->CreateModule(qvtest::CLSID_TestMfxFilter, AsIid(kIidMidiModule), reinterpret_cast<void**>(&module)),
            S_OK);
  ASSERT_EQ(module->Open(host->context()), S_OK);

  qvtest::KitEvent note;
  note.status = 0x90, note.data1 = 64, note.data2 = 90, note.duration = 120, note.time = 10, note.channel = 2;
  EXPECT_EQ(module->ReceiveEvent(host->HostOwnedEvent(note)), S_OK);
  note.live = true;
  EXPECT_EQ(module->ReceiveEvent(host->HostOwnedEvent(note)), S_OK);
  EXPECT_EQ(module->ProcessSpan(0, 480, 0), S_OK);
  EXPECT_EQ(module->TransportStart(0), S_OK);
  EXPECT_EQ(module->RestartRange(0, 480), S_OK);
  EXPECT_EQ(module->TransportStop(480), S_OK);
  // One note plus TransportStart, RestartRange and TransportStop make 4.
  EXPECT_EQ(host->emitted.size(), 4u);  // the note and each transport call's event
  EXPECT_EQ(host->passed.size(), 1u);

  IModuleState* state = nullptr;
  ASSERT_EQ(module->QueryInterface(AsIid(kIidModuleState), reinterpret_cast<void**>(&state)), S_OK);
  int32_t size = 0;
  // The first call has no buffer and only reports the size; the second fills a buffer of that
  // size.
  ASSERT_EQ(state->SaveState(nullptr, &size), 0);
  std::vector<uint8_t> saved(static_cast<size_t>(size));
  ASSERT_EQ(state->SaveState(saved.data(), &size), 0);
  EXPECT_EQ(state->LoadState(saved.data(), size), 0);
  state->Release();

  WNDCLASSA cls{};
  cls.lpfnWndProc = DefWindowProcA;
  cls.hInstance = GetModuleHandleA(nullptr);
  // White shows wherever the page does not cover the frame, which the second pixel check relies
  // on.
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  cls.lpszClassName = "PontavoTestHostWindow";
  RegisterClassA(&cls);
  HWND frame = CreateWindowA(cls.lpszClassName, "host editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420, 320,
                             nullptr, nullptr, cls.hInstance, nullptr);
  ASSERT_TRUE(frame);
  IViewFactory* views = nullptr;
  ASSERT_EQ(module->QueryInterface(AsIid(kIidViewFactory), reinterpret_cast<void**>(&views)), S_OK);
  IHostView* view = nullptr;
  // Left, top, right and bottom, so the page is 320 wide and 260 - 20 = 240 high.
  const int32_t rectangle[4] = {0, 20, 320, 260};
  ASSERT_EQ(views->CreateView("propertyPages", rectangle, &view), 0);
  views->Release();
  ASSERT_EQ(view->AttachToParent(frame), S_OK);
  // Painting arrives as window messages, so they must be pumped before pixels are read.
  qvtest::PumpMessages(500);
  EXPECT_EQ(qvtest::ClientPixel(frame, 160, 120), settings().pageColour);
  EXPECT_EQ(qvtest::ClientPixel(frame, 360, 260), RGB(255, 255, 255));  // beyond the 320 by 240 page
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "pontavo_property_page"));
  // Destroying the frame would destroy its child windows too, so the view is detached and released
  // first.
  EXPECT_EQ(view->DetachFromParent(), S_OK);
  EXPECT_EQ(view->Release(), 0u);
  DestroyWindow(frame);

  EXPECT_EQ(module->Close(), S_OK);
  // A reference still held on the module would keep this above 0.
  EXPECT_EQ(module->Release(), 0u);
  EXPECT_EQ(control->LiveObjects(), 0);
}

}  // namespace
}  // namespace pontavo
