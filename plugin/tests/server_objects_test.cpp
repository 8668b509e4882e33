/*
 * Checks the COM side of the plug-in's module: its class factories, the interfaces its objects
 * answer, and when it may be unloaded. The tests go through the module's own entry points,
 * GetClassObject or Create, and then through the objects these hand out. Reference counts and
 * CanUnloadNow serve as the evidence that an object is gone, so each test has to release what it
 * obtained before it checks them.
 */
#include <gtest/gtest.h>

#include <ocidl.h>

#include "class_ids.h"
#include "mfx_interfaces.h"
#include "plugin_copy.h"

namespace qv {
namespace {

// {0F5B0F26-6D5B-4C8B-9D47-2A7F0C5E9A11}: a class this server does not serve.
constexpr CLSID kForeignClass = {0x0F5B0F26, 0x6D5B, 0x4C8B, {0x9D, 0x47, 0x2A, 0x7F, 0x0C, 0x5E, 0x9A, 0x11}};

// Each test gets its own fixture object and with it its own PluginCopy, so the unload checks do
// not depend on objects of an earlier test. A fatal failure in SetUp keeps the test body from
// running on a module that did not load.
class ServerObjects : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plugin.module.loaded()); }
  const qvtest::PluginModule& server() const { return plugin.module; }
  PluginCopy plugin;
};

TEST_F(ServerObjects, EachClassHasAFactory) {
  for (const CLSID& id : {CLSID_MidiFilter, CLSID_MidiFilterPropPage}) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(server().GetClassObject(id, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(factory->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(factory));
    unknown->Release();
    // The out pointer starts as its own address, a value that is surely not null. Only a refusal
    // that writes null can then pass the check below; the same trick is used throughout these
    // tests.
    void* other = &other;
    EXPECT_EQ(factory->QueryInterface(IID_IPersistStream, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // GetClassObject gave one reference and QueryInterface a second; with the one released through
    // unknown, this must be the last.
    EXPECT_EQ(factory->Release(), 0u);
  }
}

TEST_F(ServerObjects, AFactoryAskedForAnotherInterfaceIsNotHandedOut) {
  void* out = &out;
  // The interface is one the filter itself has, but here it is asked of the factory, which must
  // not pass the request on to its objects.
  EXPECT_EQ(server().GetClassObject(CLSID_MidiFilter, mfx::IID_IMfxEventFilter, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ServerObjects, AForeignClassIsNotAvailable) {
  void* out = &out;
  EXPECT_EQ(server().GetClassObject(kForeignClass, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ServerObjects, FactoriesRefuseAggregationAndDropObjectsThatCannotAnswer) {
  for (const CLSID& id : {CLSID_MidiFilter, CLSID_MidiFilterPropPage}) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(server().GetClassObject(id, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    void* out = &out;
    // Any non-null outer object makes this a request for aggregation; the factory is simply the
    // IUnknown at hand.
    IUnknown* outer = factory;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    out = &out;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    factory->Release();
    // The factory is already released, so an object left over from the failed CreateInstance would
    // be the one thing to keep the module in use.
    EXPECT_EQ(server().CanUnloadNow(), S_OK) << "the refused object is gone";
  }
}

// Two things hold the module: a live filter or page, and a lock taken with LockServer. Each is
// tried alone and the answer has to return to S_OK in between, so that one leftover count cannot
// hide another.
TEST_F(ServerObjects, LiveObjectsAndLocksKeepTheModuleLoaded) {
  EXPECT_EQ(server().CanUnloadNow(), S_OK);
  IUnknown* filter = nullptr;
  ASSERT_EQ(server().Create(CLSID_MidiFilter, IID_IUnknown, reinterpret_cast<void**>(&filter)), S_OK);
  EXPECT_EQ(server().CanUnloadNow(), S_FALSE);
  filter->Release();
  EXPECT_EQ(server().CanUnloadNow(), S_OK);

  IPropertyPage* page = nullptr;
  ASSERT_EQ(server().Create(CLSID_MidiFilterPropPage, IID_IPropertyPage, reinterpret_cast<void**>(&page)), S_OK);
  EXPECT_EQ(server().CanUnloadNow(), S_FALSE);
  page->Release();
  EXPECT_EQ(server().CanUnloadNow(), S_OK);

  IClassFactory* factory = nullptr;
  ASSERT_EQ(server().GetClassObject(CLSID_MidiFilter, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  EXPECT_EQ(server().CanUnloadNow(), S_OK) << "factories are not counted";
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(server().CanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(server().CanUnloadNow(), S_OK);
  factory->Release();
}

TEST_F(ServerObjects, TheFilterAnswersItsThreeInterfacesWithOneIdentity) {
  mfx::IMfxEventFilter* filter = nullptr;
  ASSERT_EQ(server().Create(CLSID_MidiFilter, mfx::IID_IMfxEventFilter, reinterpret_cast<void**>(&filter)), S_OK);
  IUnknown* identity = nullptr;
  IPersistStream* persist = nullptr;
  ISpecifyPropertyPages* pages = nullptr;
  ASSERT_EQ(filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  ASSERT_EQ(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);
  ASSERT_EQ(filter->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&pages)), S_OK);
  // COM identity: asking any interface of an object for IUnknown must give the same pointer, which
  // is how clients tell whether two interfaces belong to one object.
  EXPECT_EQ(identity, static_cast<IUnknown*>(filter));
  IUnknown* fromPersist = nullptr;
  ASSERT_EQ(persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromPersist)), S_OK);
  EXPECT_EQ(fromPersist, identity);
  fromPersist->Release();

  // IPersist is refused although IPersistStream derives from it: the filter answers only the exact
  // interface IDs it knows.
  for (const IID& refused : {IID_IPersist, IID_IClassFactory, mfx::IID_IMfxEventQueue, IID_IPropertyPage}) {
    void* out = &out;
    EXPECT_EQ(pages->QueryInterface(refused, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }

  CLSID id{};
  EXPECT_EQ(persist->GetClassID(&id), S_OK);
  EXPECT_TRUE(IsEqualCLSID(id, CLSID_MidiFilter));
  CAUUID pageIds{};
  ASSERT_EQ(pages->GetPages(&pageIds), S_OK);
  ASSERT_EQ(pageIds.cElems, 1u);
  EXPECT_TRUE(IsEqualCLSID(pageIds.pElems[0], CLSID_MidiFilterPropPage));
  // GetPages allocates the array with the COM task allocator and leaves it to the caller to free.
  CoTaskMemFree(pageIds.pElems);

  pages->Release();
  persist->Release();
  identity->Release();
  // Create and the three queries made four references; the three releases above leave this one as
  // the last.
  EXPECT_EQ(filter->Release(), 0u);
  EXPECT_EQ(server().CanUnloadNow(), S_OK);
}

TEST_F(ServerObjects, ThePageAnswersAsAPropertyPage) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(server().Create(CLSID_MidiFilterPropPage, IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  IPropertyPage* page = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page)), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(page), unknown);
  void* out = &out;
  // IPropertyPage2 extends IPropertyPage; the refusal tells a property frame to keep to the older
  // interface.
  EXPECT_EQ(page->QueryInterface(IID_IPropertyPage2, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  page->Release();
  // Both pointers share one count, so after the page's release this one ends the object.
  EXPECT_EQ(unknown->Release(), 0u);
}

}  // namespace
}  // namespace qv
