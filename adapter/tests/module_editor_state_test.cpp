/*
 * Drives modules built around the test filter through their editor and state interfaces, and
 * compares each answer with the calls the filter logged. A test steers the filter through
 * settings(), opens or creates a module, asks it for a second interface and releases what it got.
 * PageView adds a parent window and a view to place the filter's property page in it. Objects
 * still alive are counted through the control, so a reference that is not released shows up here
 * or in the fixture's teardown. Filters must be registered before the library loads, since loading
 * scans the registry.
 */
#include <gtest/gtest.h>

#include <ocidl.h>

#include <cstring>

#include "pontavo_fixture.h"

namespace pontavo {
namespace {

using qvtest::FaultKind;
using qvtest::FaultSite;
using Lines = std::vector<std::string>;

class ModuleEditorAndState : public PontavoTest {
 protected:
  // The base fixture comes first because it sets up the control and an empty registry scene. Both
  // filters are registered before Load, which settles what the factory offers; a class added later
  // would not be found by OpenModule.
  void SetUp() override {
    PontavoTest::SetUp();
    RegisterFilter(qvtest::CLSID_TestMfxFilter);
    RegisterFilter(qvtest::CLSID_TestFilterNoPages);
    ASSERT_TRUE(Load());
  }

  // QueryInterface hands over a counted reference, so the caller owes one Release for each call. A
  // mismatch is only recorded and the test goes on, with a null pointer if the query failed.
  template <typename Itf>
  Itf* As(IMidiModule* module, const ClassId& iid) {
    Itf* answer = nullptr;
    EXPECT_EQ(module->QueryInterface(AsIid(iid), reinterpret_cast<void**>(&answer)), S_OK);
    return answer;
  }

  // Reads the template in the two steps the interface wants: the first call, without buffers,
  // gives the length including the terminator, the second fills the name and a text of that
  // length. For a filter without pages the length is 1 and the result is empty.
  std::string Template(IMidiModule* module, int32_t* length) {
    IViewTemplates* templates = As<IViewTemplates>(module, kIidViewTemplates2);
    EXPECT_EQ(templates->GetTemplate("editor", nullptr, nullptr, length), 0);
    // The filler makes an unwritten buffer visible: with length 1 and nothing copied, the result
    // would be "x" and not "".
    std::string text(size_t(*length), 'x');
    char name[8] = "";
    EXPECT_EQ(templates->GetTemplate("editor", name, &text[0], nullptr), 0);
    EXPECT_STREQ(name, "editor");
    templates->Release();
    return text.c_str();
  }
};

// The page sits below the 20 pixel preset strip, hence the 0,20 origin. Only the last two numbers
// vary, so any pair of three-digit sizes gives a text of the same length.
std::string TemplateFor(int width, int height) {
  return "<template name=\"editor\"><view name=\"host.PresetViewHorizontalSmall\" data=\"Preset\" "
         "size=\"0,0,140,20\"/><view name=\"propertyPages\" size=\"0,20," +
         std::to_string(width) + "," + std::to_string(height) + "\"/></template>";
}

TEST_F(ModuleEditorAndState, TheTemplateCarriesTheProbedPageSize) {
  // A size with a zero side and a page that cannot be created both fall back to 500 by 500. The
  // second row shows that the valid width of 320 is dropped along with the zero height.
  const struct {
    int32_t width, height;
    FaultSite site;
    int32_t expectedWidth, expectedHeight;
  } rows[] = {{320, 240, FaultSite::None, 320, 240},
              {320, 0, FaultSite::None, 500, 500},
              {320, 240, FaultSite::PageCreate, 500, 500}};
  for (const auto& row : rows) {
    settings().pageWidth = row.width;
    settings().pageHeight = row.height;
    settings().faultSite = row.site;
    IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
    int32_t length = 0;
    const std::string text = Template(module, &length);
    EXPECT_EQ(text, TemplateFor(row.expectedWidth, row.expectedHeight));
    EXPECT_EQ(length, 161);  // 160 characters and the terminator
    EXPECT_EQ(control->LiveObjects(), 1);  // the probe's page and view are gone
    module->Close();
    module->Release();
  }
  // The last row left page creation faulting. It is switched off so that the empty template below
  // comes from the filter having no pages.
  settings().faultSite = FaultSite::None;
  IMidiModule* module = OpenModule(qvtest::CLSID_TestFilterNoPages);
  int32_t length = 0;
  EXPECT_EQ(Template(module, &length), "");
  EXPECT_EQ(length, 1);
  IViewTemplates* templates = As<IViewTemplates>(module, kIidViewTemplates);
  EXPECT_EQ(templates->GetTemplate("Editor", nullptr, nullptr, &length), 1);  // case-sensitive
  EXPECT_EQ(length, 1);
  IModuleNameList* names = nullptr;
  EXPECT_EQ(templates->GetNameList(0, reinterpret_cast<void**>(&names)), S_OK);
  // Starts at 5 so that the 0 found afterwards proves that a failed lookup clears the output.
  int32_t identifier = 5;
  EXPECT_EQ(names->GetNameCount(), 0);
  EXPECT_EQ(names->FindName("anything", &identifier), 1);
  EXPECT_EQ(identifier, 0);
  names->Release();
  templates->Release();
  module->Close();
  module->Release();
}

// Follows one state through measure, save, change, load and save again. The filter's log shows
// that the size is asked for once, and that a save into a buffer goes straight to the filter.
TEST_F(ModuleEditorAndState, TheStateMakesARoundTrip) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  IModuleState* state = As<IModuleState>(module, kIidModuleState);
  uint8_t id[16] = {};
  EXPECT_EQ(state->GetStateClassId(id), 0);
  EXPECT_EQ(std::memcmp(id, &qvtest::CLSID_TestMfxFilter, 16), 0);
  ClearCalls();
  int32_t size = 0;
  ASSERT_EQ(state->SaveState(nullptr, &size), 0);
  EXPECT_EQ(size, 636);
  // The 0xEE filler differs from the first pattern bytes, so a save that wrote nothing fails at
  // index 0.
  std::vector<uint8_t> saved(636, 0xEE);
  ASSERT_EQ(state->SaveState(saved.data(), &size), 0);
  EXPECT_EQ(size, 636);
  // The expected byte is the index times 7, cut to eight bits: index 36 gives 252, index 37 gives
  // 259 and so 3.
  for (int i = 0; i < 636; ++i) ASSERT_EQ(saved[size_t(i)], uint8_t(i * 7)) << i;
  // The filter's own first byte is 0, so finding 0x42 in the second save proves that the load
  // reached the filter.
  saved[0] = 0x42;
  EXPECT_EQ(state->LoadState(saved.data(), 636), 0);
  std::vector<uint8_t> again(636);
  ASSERT_EQ(state->SaveState(again.data(), &size), 0);
  EXPECT_EQ(again, saved);
  EXPECT_EQ(Calls(), (Lines{"GetSizeMax", "Save(1) 636", "Load 636", "Save(1) 636"}));
  EXPECT_EQ(state->LoadState(saved.data(), 0), 1);  // the filter is not asked
  EXPECT_EQ(state->LoadState(nullptr, 636), 1);
  EXPECT_EQ(state->SaveState(nullptr, nullptr), 1);
  // A refusal by the filter itself also comes back as 1, but only after the filter was asked, as
  // the last log line shows.
  settings().loadRefuses = 1;
  EXPECT_EQ(state->LoadState(saved.data(), 636), 1);
  EXPECT_EQ(Calls().back(), "Load 636");
  state->Release();
  module->Close();
  module->Release();
}

// When the filter reports a size of 0 or fails to report one, the module measures by a trial save.
// The 0 in "Save(0)" is the clear-dirty argument: asking for a size must not make the filter
// believe its changes were stored.
TEST_F(ModuleEditorAndState, AnUnknownSizeIsMeasuredWithoutClearingDirty) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  IModuleState* state = As<IModuleState>(module, kIidModuleState);
  const struct {
    HRESULT sizeMaxResult;
    int32_t sizeMax;
    HRESULT saveResult;
    // In the failing size rows the 99 must be ignored: the answer is 636, the length of the trial
    // save. If that save fails too, the result is 1 and the size is not checked.
    int32_t result, size;
  } rows[] = {{S_OK, 0, S_OK, 0, 636}, {E_FAIL, 99, S_OK, 0, 636}, {E_FAIL, 99, STG_E_CANTSAVE, 1, 0},
              {S_OK, 0, STG_E_CANTSAVE, 1, 0}};
  for (const auto& row : rows) {
    settings().sizeMaxResult = row.sizeMaxResult;
    settings().sizeMax = row.sizeMax;
    settings().saveResult = row.saveResult;
    ClearCalls();
    int32_t size = -1;
    EXPECT_EQ(state->SaveState(nullptr, &size), row.result) << row.sizeMaxResult << " " << row.saveResult;
    if (row.result == 0) {
      EXPECT_EQ(size, row.size);
      EXPECT_EQ(Calls(), (Lines{"GetSizeMax", "Save(0) 636"}));
      EXPECT_EQ(control->LastFilterDirty(), 1);
    }
  }
  state->Release();
  module->Close();
  module->Release();
}

TEST_F(ModuleEditorAndState, ASaveLargerThanReportedCopiesNothing) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  IModuleState* state = As<IModuleState>(module, kIidModuleState);
  int32_t size = 0;
  // This query comes first because it settles how many bytes the later saves may copy.
  ASSERT_EQ(state->SaveState(nullptr, &size), 0);
  settings().saveSize = 637;
  std::vector<uint8_t> buffer(636, 0xEE);
  // A size of -1 on entry shows that the limit is not taken from this argument. It is still -1
  // after the refusal, so a failed save leaves both outputs alone.
  size = -1;
  EXPECT_EQ(state->SaveState(buffer.data(), &size), 1);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(636, 0xEE));
  // Fewer bytes than reported are accepted, and the size then tells the real length, 600 and not
  // 636.
  settings().saveSize = 600;
  EXPECT_EQ(state->SaveState(buffer.data(), &size), 0);
  EXPECT_EQ(size, 600);
  state->Release();
  module->Close();
  module->Release();
  // This module is created but not opened. Both state calls answer 1 for it, even with a valid
  // size pointer or buffer.
  IMidiModule* noPages = CreateModule(qvtest::CLSID_TestFilterNoPages);
  state = As<IModuleState>(noPages, kIidModuleState);
  EXPECT_EQ(state->SaveState(nullptr, &size), 1);
  EXPECT_EQ(state->LoadState(buffer.data(), 10), 1);
  state->Release();
  noPages->Release();
}

// The module is never opened here, so these answers do not depend on a host, and its last Release
// needs no Close before it.
TEST_F(ModuleEditorAndState, TheSlotsWithFixedAnswers) {
  IMidiModule* module = CreateModule(qvtest::CLSID_TestMfxFilter);
  IModuleNameList* names = As<IModuleNameList>(module, kIidModuleNameList2);
  char buffer[8] = "x";
  int32_t identifier = 5;
  EXPECT_EQ(names->NameSlot4(1, 2), 1);
  EXPECT_EQ(names->GetNameAt(0, buffer), 1);
  EXPECT_STREQ(buffer, "x");  // nothing copied
  EXPECT_EQ(names->GetIdentifierAt(0, &identifier), 1);
  EXPECT_EQ(identifier, 0);
  names->Release();
  IViewTemplates* templates = As<IViewTemplates>(module, kIidViewTemplates);
  EXPECT_EQ(templates->TemplateSlot5(1, 2, 3), 1);
  templates->Release();
  IViewFactory* views = As<IViewFactory>(module, kIidViewFactory);
  EXPECT_EQ(views->ViewFactorySlot4(1), 1);
  IHostView* view = nullptr;
  ASSERT_EQ(views->CreateView("propertyPages", nullptr, &view), 0);
  EXPECT_EQ(view->ViewSlot6(1), 1);
  EXPECT_EQ(view->ViewSlot7(1, 2, 3), 1);
  IUnknown* same = nullptr;
  EXPECT_EQ(view->QueryInterface(AsIid(kIidHostView), reinterpret_cast<void**>(&same)), S_OK);
  // The query added a second reference to the same view, so releasing it leaves 1.
  EXPECT_EQ(same->Release(), 1u);
  // A failed query must clear the output, which is why it starts out non-null here and again
  // below.
  void* other = view;
  EXPECT_EQ(view->QueryInterface(IID_IPropertyPageSite, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(view->Release(), 0u);
  views->Release();
  void* none = module;
  EXPECT_EQ(module->QueryInterface(AsIid(kIidHostView), &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(module->Release(), 0u);
}

class PageView : public ModuleEditorAndState {
 protected:
  void SetUp() override {
    ModuleEditorAndState::SetUp();
    parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
  }
  void TearDown() override {
    DestroyWindow(parent);
    ModuleEditorAndState::TearDown();
  }
  // Returns a view the caller must release; the factory that made it can go at once. A name that
  // differs only in case is refused and clears the output.
  IHostView* NewView(IMidiModule* module) {
    IViewFactory* views = As<IViewFactory>(module, kIidViewFactory);
    IHostView* view = nullptr;
    const int32_t rectangle[4] = {0, 0, 10, 10};
    EXPECT_EQ(views->CreateView("propertyPages", rectangle, &view), 0);
    IHostView* none = view;
    EXPECT_EQ(views->CreateView("PropertyPages", rectangle, &none), 1);
    EXPECT_EQ(none, nullptr);
    views->Release();
    return view;
  }
  HWND parent = nullptr;
};

TEST_F(PageView, AttachAndDetachInTheirOrder) {
  // The page's own size ends up in the Activate line, 300 by 200, and not the 10 by 10 rectangle
  // that NewView passes.
  settings().pageWidth = 300;
  settings().pageHeight = 200;
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  IHostView* view = NewView(module);
  ClearCalls();
  EXPECT_EQ(view->AttachToParent(parent), S_OK);
  EXPECT_EQ(Calls(), (Lines{"SetPageSite", "SetObjects(1)", "GetPageInfo", "Activate(0,0,300,200,0)", "Show(5)"}));
  EXPECT_EQ(GetParent(control->PageWindow()), parent);
  ClearCalls();
  EXPECT_EQ(view->DetachFromParent(), S_OK);
  // Detaching undoes attaching backwards: hide and deactivate the window, then drop the objects
  // and the site, and only then let the page go.
  EXPECT_EQ(Calls(), (Lines{"Show(0)", "Deactivate", "SetObjects(0)", "SetPageSite(none)", "page destroyed"}));
  ClearCalls();
  EXPECT_EQ(view->DetachFromParent(), S_OK);  // without a page only the parent goes
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(view->ViewSlot5(), 1);
  EXPECT_EQ(view->ViewSlot8(0), S_OK);
  EXPECT_EQ(view->Release(), 0u);
  module->Close();
  module->Release();
}

TEST_F(PageView, TheLastReleaseDetachesAPageStillAttached) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  IHostView* view = NewView(module);
  ASSERT_EQ(view->AttachToParent(parent), S_OK);
  ClearCalls();
  EXPECT_EQ(view->Release(), 0u);
  EXPECT_EQ(Calls(), (Lines{"Show(0)", "Deactivate", "SetObjects(0)", "SetPageSite(none)", "page destroyed"}));
  // The view held its own reference on the filter's page specifier: the
  // module may go first.
  IHostView* second = NewView(module);
  // Even after the module's last release one filter object lives on, held by the second view until
  // its own release below.
  module->Close();
  EXPECT_EQ(module->Release(), 0u);
  EXPECT_EQ(control->LiveObjects(), 1);
  EXPECT_EQ(second->Release(), 0u);
}

// Runs both kinds of fault through activation and deactivation. Neither may escape to the caller,
// and both calls still answer S_OK.
TEST_F(PageView, FaultsInThePageAreAbsorbed) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestMfxFilter);
  for (FaultKind kind : {FaultKind::AccessViolation, FaultKind::ForeignThrow}) {
    settings().faultKind = kind;
    IHostView* view = NewView(module);
    settings().faultSite = FaultSite::PageActivate;
    EXPECT_EQ(view->AttachToParent(parent), S_OK);  // the page was made
    settings().faultSite = FaultSite::PageDeactivate;
    ClearCalls();
    EXPECT_EQ(view->DetachFromParent(), S_OK);
    EXPECT_EQ(Calls(), (Lines{"Show(0)", "Deactivate"}));  // the rest of the block is skipped
    // Faults are turned off before the release so that only the two chosen calls are disturbed in
    // each round.
    settings().faultSite = FaultSite::None;
    EXPECT_EQ(view->Release(), 0u);
  }
  module->Close();
  module->Release();
  // The faults left a page behind each time, holding its site: the view
  // stays, and with it the filter whose page specifier it holds.
  EXPECT_EQ(control->LiveObjects(), 3);
  // Two fault kinds leave one page each, and the filter makes three. The teardown compares its
  // count with this number.
  liveObjectsLeft = 3;
}

TEST_F(PageView, WithoutPagesAttachFails) {
  IMidiModule* module = OpenModule(qvtest::CLSID_TestFilterNoPages);
  IHostView* view = NewView(module);
  EXPECT_EQ(view->AttachToParent(parent), E_FAIL);
  // The second case has a filter with pages whose page cannot be created. Attach gives the same
  // E_FAIL, while opening the module and making the view still succeed.
  settings().faultSite = FaultSite::PageCreate;
  EXPECT_EQ(view->Release(), 0u);
  IMidiModule* good = OpenModule(qvtest::CLSID_TestMfxFilter);
  IHostView* goodView = NewView(good);
  EXPECT_EQ(goodView->AttachToParent(parent), E_FAIL);
  EXPECT_EQ(goodView->Release(), 0u);
  for (IMidiModule* m : {module, good}) {
    m->Close();
    m->Release();
  }
}

}  // namespace
}  // namespace pontavo
