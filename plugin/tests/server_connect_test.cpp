/*
 * Connects the built filter of a plug-in copy to a test host and checks what Connect returns, what
 * reaches the user, and whether the host's references come back. The tests create a filter through
 * NewFilter, hand it a TestHostContext through AsContext and read the context's reference count
 * afterwards. A refused Connect has to leave that count at zero, just as Disconnect does after a
 * successful one.
 */
#include <gtest/gtest.h>

#include "class_ids.h"
#include "message_box_catcher.h"
#include "mfx_interfaces.h"
#include "mfx_test_host.h"
#include "plugin_copy.h"

namespace qv {
namespace {

using qvtest::TestHostContext;

// The cast names one interface, so the conversion to IUnknown has a single path even where the
// context implements several COM interfaces.
IUnknown* AsContext(TestHostContext& context) { return static_cast<mfx::IMfxTimeConverter*>(&context); }

// The caller owns the returned reference. The EXPECT does not stop a test, so callers assert on
// the pointer before using it.
mfx::IMfxEventFilter* NewFilter(const PluginCopy& plugin) {
  mfx::IMfxEventFilter* filter = nullptr;
  EXPECT_EQ(plugin.module.Create(CLSID_MidiFilter, mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter)),
            S_OK);
  return filter;
}

TEST(ServerConnect, WithoutARuleModuleBesideThePlugInConnectIsRefused) {
  PluginCopy plugin;
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  TestHostContext context;  // its one reference goes to the filter
  qvtest::MessageBoxCatcher catcher;
  EXPECT_EQ(filter->Connect(AsContext(context)), E_FAIL);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Rules Kxxx.DLL not found");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  // The reference is given up even though Connect failed; the host has nothing to release itself.
  EXPECT_EQ(context.refCount(), 0u);
  filter->Release();
}

TEST(ServerConnect, WithARuleModuleItConnectsAndDisconnectReleasesTheHost) {
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  TestHostContext context;
  EXPECT_EQ(filter->Connect(AsContext(context)), S_OK);
  EXPECT_EQ(context.refCount(), 2u);  // the time converter and the meter map
  EXPECT_EQ(filter->Disconnect(), S_OK);
  EXPECT_EQ(context.refCount(), 0u);

  TestHostContext again;
  EXPECT_EQ(filter->Connect(AsContext(again)), S_OK);
  EXPECT_EQ(filter->Disconnect(), S_OK);
  // A second Disconnect in a row still succeeds and must not release the host again: the count
  // stays at 0.
  EXPECT_EQ(filter->Disconnect(), S_OK);
  EXPECT_EQ(again.refCount(), 0u);
  EXPECT_EQ(filter->Release(), 0u);
}

TEST(ServerConnect, AModuleInAFolderWithALongPathFindsItsRuleModules) {
  PluginCopy plugin("K17.DLL", std::string(70, 'x') + "\\" + std::string(70, 'y') + "\\Plug In");
  // The subfolder alone has 70 + 1 + 70 + 1 + 7 = 149 characters; this guards against the test
  // passing on a path that is not long after all.
  ASSERT_GT(plugin.folder.path().size(), 170u);
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  TestHostContext context;
  EXPECT_EQ(filter->Connect(AsContext(context)), S_OK);
  filter->Disconnect();
  filter->Release();
}

TEST(ServerConnect, AContextWithoutAMeterMapIsRefusedSilentlyAndReleased) {
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  TestHostContext context;
  context.offerMeterMap = false;
  EXPECT_EQ(filter->Connect(AsContext(context)), E_FAIL);
  EXPECT_EQ(context.refCount(), 0u);
  EXPECT_EQ(filter->Connect(nullptr), E_FAIL);
  filter->Release();
}

TEST(ServerConnect, ABypassedFilterPassesEventsAndLiveInputThrough) {
  PluginCopy plugin("K0.DLL");
  mfx::IMfxEventFilter* filter = NewFilter(plugin);
  ASSERT_NE(filter, nullptr);
  TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  qvtest::TestEventQueue in, out;
  // The times 0, 10, 5 are out of order on purpose: the comparison by index below shows that
  // nothing is sorted on the way.
  in.events = {qvtest::NoteEvent(0, 3, 60, 90, 480, 2), qvtest::SysexEvent(10, 7), qvtest::WheelEvent(5, 1, 100)};
  EXPECT_EQ(filter->OnEvents(0, 480, &in, &out), S_OK);
  ASSERT_EQ(out.events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(qvtest::SameEvent(out.events[i], in.events[i]));
  qvtest::TestDataQueue live, played;
  live.items = {{0, 0x00643C90u}};
  EXPECT_EQ(filter->OnInput(&live, &played), S_OK);
  ASSERT_EQ(played.items.size(), 1u);
  EXPECT_EQ(played.items[0].message, 0x00643C90u);
  filter->Disconnect();
  filter->Release();
}

}  // namespace
}  // namespace qv
