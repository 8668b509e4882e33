/*
 * Checks the life of a filter's connection to its host. Connect needs a context that offers both a
 * time converter and a meter map, and a folder with at least one rule module; it then holds both
 * interfaces until Disconnect or a later successful Connect. The reference counts of the fake
 * context show who still holds what. Further tests cover which fields survive a reconnect, what
 * the last Release frees, and how ReadHostTimeBase takes resolution and meter from the connected
 * host. The module folder is shared by the whole process, so the tests that set it clear it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "error_code.h"
#include "filter_fixture.h"
#include "message_box_catcher.h"
#include "mfx_test_host.h"
#include "module_objects.h"
#include "module_paths.h"
#include "scratch_folder.h"

namespace qv {
namespace {

using qvtest::TestHostContext;
using qvtest::TestStream;

// A class that inherits IUnknown through more than one interface cannot be converted to it
// directly, as the base would be ambiguous; going through one named interface picks one.
IUnknown* AsContext(TestHostContext& context) { return static_cast<mfx::IMfxTimeConverter*>(&context); }

// A module folder holding one rule module, K0.DLL.
class FilterConnect : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.CopyIn(QV_FAKE_RULE_DLL, "K0.DLL");
    SetModuleDirectory(folder.path());
  }
  void TearDown() override { SetModuleDirectory(""); }

  qvtest::ScratchFolder folder;
};

TEST_F(FilterConnect, HoldsTheTimeConverterAndTheMeterMapUntilDisconnect) {
  TestFilter filter;
  TestHostContext context;  // its one reference is the one handed over
  EXPECT_EQ(filter->Connect(AsContext(context)), S_OK);
  // The reference handed in is used up and one is held for each of the two interfaces, which makes
  // 2. Had Connect kept the first one as well, the count would be 3 here and 1 after Disconnect.
  EXPECT_EQ(context.refCount(), 2u);
  EXPECT_NE(filter->timeConverter, nullptr);
  EXPECT_NE(filter->meterMap, nullptr);
  EXPECT_EQ(filter->Disconnect(), S_OK);
  EXPECT_EQ(context.refCount(), 0u);
  EXPECT_EQ(filter->timeConverter, nullptr);
  EXPECT_EQ(filter->meterMap, nullptr);
  EXPECT_EQ(filter->Disconnect(), S_OK);  // twice is harmless
}

TEST_F(FilterConnect, ARepeatedConnectLetsGoOfTheEarlierHost) {
  TestFilter filter;
  TestHostContext first, second;
  ASSERT_EQ(filter->Connect(AsContext(first)), S_OK);
  ASSERT_EQ(filter->Connect(AsContext(second)), S_OK);
  EXPECT_EQ(first.refCount(), 0u);
  EXPECT_EQ(second.refCount(), 2u);
  filter->Disconnect();
  EXPECT_EQ(second.refCount(), 0u);
}

TEST_F(FilterConnect, AContextWithoutBothInterfacesIsRefusedSilentlyAndKeepsNothing) {
  // Pass 0 withholds the time converter, pass 1 the meter map. Whichever is asked for first, an
  // interface already obtained has to be given back together with the reference handed in.
  for (int missing = 0; missing < 2; ++missing) {
    TestFilter filter;
    TestHostContext context;
    (missing == 0 ? context.offerTimeConverter : context.offerMeterMap) = false;
    EXPECT_EQ(filter->Connect(AsContext(context)), E_FAIL);
    EXPECT_EQ(context.refCount(), 0u);
    EXPECT_EQ(filter->timeConverter, nullptr);
    EXPECT_EQ(filter->meterMap, nullptr);
  }
}

TEST_F(FilterConnect, ARefusedContextLeavesAnEarlierConnectionStanding) {
  TestFilter filter;
  TestHostContext good, bad;
  bad.offerMeterMap = false;
  ASSERT_EQ(filter->Connect(AsContext(good)), S_OK);
  // Both interfaces of the new context must be in hand before the earlier pair is let go: this
  // context fails on its meter map, and the good one has to stay at 2.
  EXPECT_EQ(filter->Connect(AsContext(bad)), E_FAIL);
  EXPECT_EQ(bad.refCount(), 0u);
  EXPECT_EQ(good.refCount(), 2u);
  filter->Disconnect();
  EXPECT_EQ(good.refCount(), 0u);
}

TEST_F(FilterConnect, NoContextIsRefused) {
  TestFilter filter;
  EXPECT_EQ(filter->Connect(nullptr), E_FAIL);
}

TEST_F(FilterConnect, KeepsTheSettingsLoadedBeforeIt) {
  TestFilter filter;
  TestStream stream(StateBytes(EditedState()));
  ASSERT_EQ(LoadNamingAMissingStyle(*filter, &stream), S_OK);
  TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  EXPECT_EQ(filter.Saved(), stream.bytes);
  // Load sets this mark to 1 and clears the bypass. Connect takes the mark back to 0 but leaves
  // the bypass cleared, so a host may load the settings before it connects.
  EXPECT_EQ(filter->stateLoaded, 0u);
  EXPECT_EQ(filter->bypass, 0u);
  filter->Disconnect();
}

TEST_F(FilterConnect, ACloseAndOpenCycleKeepsTheSettings) {
  TestFilter filter;
  TestHostContext first, second;
  ASSERT_EQ(filter->Connect(AsContext(first)), S_OK);
  filter->state.amounts.pairs[FeatureDurations].amount = 180;
  filter->state.initialValues.pan = 20;
  // No Load has happened here, so the second Connect cannot rely on the loaded mark to spare the
  // settings. The two fields set next lie outside the saved state and have to survive as well.
  filter->state.muteFlags[FeatureVelocity] = 0;
  filter->notInStyle[FeatureVelocity] = 0;
  filter->styleInitialValues.velocity = 77;
  filter->Disconnect();
  ASSERT_EQ(filter->Connect(AsContext(second)), S_OK);
  EXPECT_EQ(filter->state.amounts.pairs[FeatureDurations].amount, 180);
  EXPECT_EQ(filter->state.initialValues.pan, 20);
  EXPECT_EQ(filter->state.muteFlags[FeatureVelocity], 0u);
  EXPECT_EQ(filter->notInStyle[FeatureVelocity], 0u);
  EXPECT_EQ(filter->styleInitialValues.velocity, 77);
  filter->Disconnect();
}

TEST_F(FilterConnect, EmptiesTheRuleSlots) {
  TestFilter filter;
  filter->ruleSlots[5].ruleNumber = 17;
  filter->ruleSlots[5].params = std::make_shared<std::vector<uint8_t>>(8);
  TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  EXPECT_TRUE(filter->ruleSlots[5].empty());
  // Checked apart from empty(), because a slot that only reset its number would keep the shared
  // parameter block alive.
  EXPECT_EQ(filter->ruleSlots[5].params, nullptr);
  filter->Disconnect();
}

TEST_F(FilterConnect, DisconnectBypassesEmptiesTheSlotsAndFreesTheList) {
  TestFilter filter;
  TestHostContext context;
  ASSERT_EQ(filter->Connect(AsContext(context)), S_OK);
  // Cleared by hand, so that the 1 seen afterwards must come from Disconnect.
  filter->bypass = 0;
  filter->ruleSlots[0].ruleNumber = 2;
  // The filter owns this handle from here on; the test does not free it.
  filter->events = GlobalAlloc(GMEM_MOVEABLE, 64);
  filter->Disconnect();
  EXPECT_EQ(filter->bypass, 1u);
  EXPECT_TRUE(filter->ruleSlots[0].empty());
  EXPECT_EQ(filter->events, nullptr);
}

TEST_F(FilterConnect, FindsAModuleOfAnyNumberUpTo63) {
  qvtest::ScratchFolder other;
  other.CopyIn(QV_FAKE_RULE_DLL, "K63.DLL");
  // The K0.DLL of the fixture lies in the other folder, so only K63.DLL, the highest number that
  // counts, can bring about the answer 1.
  SetModuleDirectory(other.path());
  TestFilter filter;
  EXPECT_EQ(filter->InitFilterState(), 1);
}

TEST(FilterConnectAlone, WithoutRuleModulesConnectShowsWhyAndHoldsNothing) {
  qvtest::ScratchFolder folder;
  folder.CopyIn(QV_FAKE_RULE_DLL, "K64.DLL");  // beyond the numbers looked for
  SetModuleDirectory(folder.path());
  TestFilter filter;
  // A leftover entry, to show that the slots are emptied even when Connect fails for want of a
  // module.
  filter->ruleSlots[1].ruleNumber = 3;
  TestHostContext context;
  // Made before Connect, because the box is shown from inside that call.
  qvtest::MessageBoxCatcher catcher;
  EXPECT_EQ(filter->Connect(AsContext(context)), E_FAIL);
  ASSERT_EQ(catcher.boxes().size(), 1u);
  EXPECT_EQ(catcher.boxes()[0].text, "Rules Kxxx.DLL not found");
  EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
  EXPECT_EQ(LastErrorCode.load(), ErrorRulesNotFound);
  EXPECT_EQ(context.refCount(), 0u);
  EXPECT_TRUE(filter->ruleSlots[1].empty());
  EXPECT_EQ(filter.Saved(), StateBytes(FreshFilterState()));
  SetModuleDirectory("");
}

TEST(FilterConnectAlone, WithoutAModuleFolderNoModuleIsLookedForRelatively) {
  qvtest::ScratchFolder folder;
  folder.CopyIn(QV_FAKE_RULE_DLL, "K0.DLL");
  // Windows resolves a bare file name against the current directory, which holds a K0.DLL here.
  // The answer 0 therefore shows that no bare name was tried.
  SetCurrentDirectoryA(folder.path().c_str());
  SetModuleDirectory("");
  TestFilter filter;
  EXPECT_EQ(filter->InitFilterState(), 0);
}

TEST(FilterLife, AFilterIsALiveObjectOfTheModuleUntilItsLastRelease) {
  // Any object of the module that an earlier test in the same process left alive would make this
  // first check fail.
  EXPECT_FALSE(ModuleInUse());
  auto* filter = new CMFCMidiFilter;
  EXPECT_TRUE(ModuleInUse());
  EXPECT_EQ(filter->AddRef(), 2u);
  EXPECT_EQ(filter->Release(), 1u);
  EXPECT_TRUE(ModuleInUse());
  EXPECT_EQ(filter->Release(), 0u);
  EXPECT_FALSE(ModuleInUse());
}

TEST(FilterLife, DestroyingAFilterThatWasNeverDisconnectedFreesItsSlotsAndList) {
  auto params = std::make_shared<std::vector<uint8_t>>(8);
  auto* filter = new CMFCMidiFilter;
  filter->ruleSlots[7].params = params;
  filter->events = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 64);
  // Copied out first, because the filter no longer exists when the handle is asked about.
  const HGLOBAL events = filter->events;
  filter->Release();
  // The block was held here and in slot 7, a count of 2; back at 1, the filter's share is gone.
  EXPECT_EQ(params.use_count(), 1);
  EXPECT_EQ(GlobalSize(events), 0u);
}

class HostTimeBase : public FilterConnect {
 protected:
  // A failing ASSERT leaves only this helper, not the test that called it.
  void Connect() { ASSERT_EQ(filter->Connect(AsContext(context)), S_OK); }
  // The context is declared after the filter and so destroyed before it. Disconnecting here makes
  // the filter give up its references while the context still exists.
  void TearDown() override {
    filter->Disconnect();
    FilterConnect::TearDown();
  }
  TestFilter filter;
  TestHostContext context;
};

TEST_F(HostTimeBase, TakesTheHostsResolutionAndFirstMeter) {
  context.ticksPerQuarter = 960;
  context.beatsPerBar = 3;
  context.beatCode = 3;
  Connect();
  filter->ReadHostTimeBase();
  EXPECT_EQ(filter->ticksPerQuarter, 960);
  // Beats per bar and beat code take one byte each; both are 3 here, hence 0x0303.
  EXPECT_EQ(filter->meter, 0x0303);
}

TEST_F(HostTimeBase, TakesTheLow16BitsOfTheResolutionZeroIncluded) {
  // This is 66016, which does not fit 16 bits; the low 16 bits leave 480. The 0 set further down
  // is taken as it is and not replaced by a default.
  context.ticksPerQuarter = 0x10000 + 480;
  Connect();
  filter->ReadHostTimeBase();
  EXPECT_EQ(filter->ticksPerQuarter, 480);
  context.ticksPerQuarter = 0;
  filter->ReadHostTimeBase();
  EXPECT_EQ(filter->ticksPerQuarter, 0);
}

TEST_F(HostTimeBase, NoMeterOrAFailingMeterCallLeavesTheMeter) {
  context.beatsPerBar = 7;
  context.beatCode = 3;
  // With no meter on offer the host must not even be asked for one. With one on offer the call is
  // made and fails, and the old value stands although the context holds 7 beats.
  context.meterCount = 0;
  Connect();
  filter->ReadHostTimeBase();
  EXPECT_EQ(filter->meter, 0x0204);
  EXPECT_EQ(context.meterAtCalls, 0);
  context.meterCount = 1;
  context.meterCallFails = true;
  filter->ReadHostTimeBase();
  EXPECT_EQ(context.meterAtCalls, 1);
  EXPECT_EQ(filter->meter, 0x0204);
}

TEST(HostTimeBaseAlone, WithoutAHostNothingIsRead) {
  TestFilter filter;
  filter->ReadHostTimeBase();
  // These are the values a new filter starts with, so a failed or omitted read can be told by them
  // in the tests above.
  EXPECT_EQ(filter->ticksPerQuarter, 120);
  EXPECT_EQ(filter->meter, 0x0204);
}

}  // namespace
}  // namespace qv
