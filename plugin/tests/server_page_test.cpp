// The page object as a host meets it, in a copy of the real plug-in.
#include <gtest/gtest.h>

#include <ocidl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "class_ids.h"
#include "import_patch.h"
#include "mfx_interfaces.h"
#include "page_window_fixture.h"
#include "plugin_copy.h"
#include "property_frame.h"
#include "test_stream.h"

namespace qv {
namespace {

// A page site that only counts; the page asks it nothing here.
class CountingSite : public IPropertyPageSite {
 public:
  // Success takes a reference through AddRef, so refs afterwards counts what the page still holds
  // of this site.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count starts at 0 and Release does not delete at 0, since the sites live on a test's
  // stack; the tests read refs directly.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }
  ULONG refs = 0;
};

// Any COM object that is not a filter of ours.
class Foreign : public IUnknown {
 public:
  // A success hands out the pointer without counting it: AddRef and Release return fixed numbers
  // here, and the object lives as long as the test's local variable.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Takes the place of CreateDialogParamA with the same signature and reports failure, as if the
// dialog could not be made.
HWND WINAPI NoDialog(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return nullptr; }

// Gives a test its own plug-in copy, an unbound page and a new filter from that copy, and a hidden
// popup as the frame. A test that needs the page bound calls SetObjects itself.
class ServerPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plugin.module.loaded());
    ASSERT_EQ(plugin.module.Create(CLSID_MidiFilterPropPage, IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    ASSERT_EQ(plugin.module.Create(CLSID_MidiFilter, IID_IUnknown, reinterpret_cast<void**>(&filter)), S_OK);
    frame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 500, 450, nullptr, nullptr, nullptr, nullptr);
  }
  // Runs even when an ASSERT stopped SetUp early, hence the null checks. The COM objects must go
  // here, before the plugin member is destroyed and takes their code with it.
  void TearDown() override {
    if (page) page->Release();
    if (filter) filter->Release();
    DestroyWindow(frame);
  }
  std::string StateFile() const { return plugin.folder.path() + "qvm20.sta"; }
  PluginCopy plugin;
  IPropertyPage* page = nullptr;
  IUnknown* filter = nullptr;
  HWND frame = nullptr;
  const RECT rect{0, 0, 419, 384};
};

TEST_F(ServerPage, ResultCodesOfTheProtocol) {
  // The count is judged first: 0 and 2 fail with their own codes although the pointers are good.
  // With a count of 1, a null array and a null element both give E_POINTER.
  EXPECT_EQ(page->SetObjects(0, &filter), E_FAIL);
  IUnknown* two[2] = {filter, filter};
  EXPECT_EQ(page->SetObjects(2, two), E_UNEXPECTED);
  EXPECT_EQ(page->SetObjects(1, nullptr), E_POINTER);
  IUnknown* none = nullptr;
  EXPECT_EQ(page->SetObjects(1, &none), E_POINTER);
  EXPECT_EQ(page->SetObjects(1, &filter), S_OK);

  CountingSite first, second;
  // Clearing a site that was not set is an error, and so is setting a second one while the first
  // is held. The refused site must end with no reference, the accepted one with exactly one.
  EXPECT_EQ(page->SetPageSite(nullptr), E_UNEXPECTED);
  EXPECT_EQ(page->SetPageSite(&first), S_OK);
  EXPECT_EQ(page->SetPageSite(&second), E_UNEXPECTED);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_EQ(second.refs, 0u);

  // No window exists yet, so Show and Deactivate are out of turn.
  EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);
  EXPECT_EQ(page->Deactivate(), E_UNEXPECTED);
  EXPECT_EQ(page->Activate(frame, nullptr, FALSE), E_POINTER);
  EXPECT_EQ(page->Move(nullptr), E_POINTER);
  EXPECT_EQ(page->TranslateAccelerator(nullptr), E_NOTIMPL);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Now that a site is held, null is accepted and gives its reference back.
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
  EXPECT_EQ(first.refs, 0u);
}

TEST_F(ServerPage, OnlyALiveFilterOfOursIsTakenWhicheverInterfaceComes) {
  Foreign foreign;
  IUnknown* other = &foreign;
  EXPECT_EQ(page->SetObjects(1, &other), E_NOINTERFACE);
  EXPECT_EQ(page->Apply(), S_OK);  // still no filter: nothing written
  EXPECT_EQ(GetFileAttributesA(StateFile().c_str()), INVALID_FILE_ATTRIBUTES);

  // The same filter offered through another of its interfaces: the page has to find the filter
  // behind whichever pointer it gets.
  IPersistStream* persist = nullptr;
  ASSERT_EQ(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);
  IUnknown* asPersist = persist;
  EXPECT_EQ(page->SetObjects(1, &asPersist), S_OK);
  EXPECT_EQ(page->SetObjects(1, &other), E_NOINTERFACE);  // the binding is kept
  EXPECT_EQ(page->Apply(), S_OK);
  qvtest::TestStream saved;
  // FALSE leaves the filter's dirty mark alone. The stream then serves as the reference for the
  // file that Apply wrote, byte for byte.
  ASSERT_EQ(persist->Save(&saved, FALSE), S_OK);
  EXPECT_EQ(saved.bytes.size(), 636u);
  EXPECT_EQ(FileBytes(StateFile()), saved.bytes);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  persist->Release();
}

TEST_F(ServerPage, AnInertPageOpensAsAChildOfItsFrameAndCloses) {
  // No SetObjects came before, so the page must open without a filter.
  ASSERT_EQ(page->Activate(frame, &rect, FALSE), S_OK);
  EXPECT_EQ(page->Activate(frame, &rect, FALSE), E_UNEXPECTED);
  // The frame is a bare STATIC with no children of its own, so its first child is the page's
  // window.
  HWND window = GetWindow(frame, GW_CHILD);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
  // This style lets dialog navigation go down into the page's controls when the page sits inside a
  // frame.
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  // The frame itself is never shown: the page's own style says what Activate showed.
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
  RECT placed;
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.right - placed.left, 419);
  EXPECT_EQ(placed.bottom - placed.top, 384);
  EXPECT_EQ(page->Show(SW_MINIMIZE), E_INVALIDARG);
  EXPECT_EQ(page->Show(SW_HIDE), S_OK);
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(plugin.module.CanUnloadNow(), S_FALSE);
  EXPECT_EQ(page->Deactivate(), S_OK);
  // The window is destroyed, not just hidden, and the page can be activated afresh afterwards.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(page->Deactivate(), E_UNEXPECTED);
  EXPECT_EQ(page->Activate(frame, &rect, FALSE), S_OK);  // once more
  EXPECT_EQ(page->Deactivate(), S_OK);
}

TEST_F(ServerPage, PageInfoGivesTheTitleAndTheTemplatesSizeOr100By100) {
  // Starts zeroed, cb included, so the structure size checked below was filled in by the page.
  PROPPAGEINFO info = {};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  ASSERT_NE(info.pszTitle, nullptr);
  EXPECT_STREQ(info.pszTitle, L"Tessaro v2.0");
  EXPECT_EQ(info.cb, sizeof(PROPPAGEINFO));
  EXPECT_EQ(info.pszDocString, nullptr);
  EXPECT_EQ(info.pszHelpFile, nullptr);
  EXPECT_EQ(info.dwHelpContext, 0u);
  // Horizontal units are quarters of the base width, vertical ones eighths of the base height: 279
  // * 6 / 4 = 418.5, rounded to 419, and 256 * 12 / 8 = 384.
  EXPECT_EQ(info.size.cx, 419);  // 279 x 256 dialog units at base units 6 x 12
  EXPECT_EQ(info.size.cy, 384);
  // The title comes from the COM task allocator and belongs to the caller.
  CoTaskMemFree(info.pszTitle);

  // From here the plug-in's own dialog creation fails. The same page measured 419 x 384 a moment
  // ago, so 100 x 100 also shows that the size is worked out anew and not remembered.
  qvtest::ImportPatch failing(plugin.module.handle(), "USER32.dll", "CreateDialogParamA",
                              reinterpret_cast<const void*>(&NoDialog));
  ASSERT_TRUE(failing.applied());
  PROPPAGEINFO measured = {};
  ASSERT_EQ(page->GetPageInfo(&measured), S_OK);
  EXPECT_EQ(measured.size.cx, 100);
  EXPECT_EQ(measured.size.cy, 100);
  CoTaskMemFree(measured.pszTitle);
}

TEST_F(ServerPage, InOurFrameApplyAndOkWriteTheStateFileAndCancelOnlyCloses) {
  ASSERT_EQ(page->SetObjects(1, &filter), S_OK);
  {
    qvtest::PropertyFrame host(page);
    ASSERT_EQ(host.activateResult(), S_OK);
    HWND window = host.PageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), host.hwnd());
    // A sent click is handled before SendMessage returns, so the results can be checked at once.
    SendMessageA(host.Button(IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(host.closed());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(host.applies, 0);
  }
  EXPECT_EQ(GetFileAttributesA(StateFile().c_str()), INVALID_FILE_ATTRIBUTES);
  {
    // The block above has ended and its frame is gone, so the same page can be opened in a second
    // one.
    qvtest::PropertyFrame host(page);
    SendMessageA(host.Button(qvtest::PropertyFrame::kApplyId), BM_CLICK, 0, 0);
    EXPECT_FALSE(host.closed());
    EXPECT_EQ(FileBytes(StateFile()).size(), 636u);
    SendMessageA(host.Button(IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(host.closed());
    // One from the Apply button and one from OK, which applies before it closes.
    EXPECT_EQ(host.applies, 2);
    EXPECT_TRUE(host.statusChanges.empty());  // an unedited page marks nothing
  }
}

}  // namespace
}  // namespace qv
