// A small MFX filter built as its own 32-bit COM server, for the adapter's
// tests: it keeps the context's interfaces as a filter must (a reference of
// its own for each, the given one released once at Connect, all released
// at Disconnect), passes its input through, and on request calls every
// slot of its context and reports the answers.
#include <objbase.h>

#include <cstring>
#include <new>

#include "mfx_interfaces.h"
#include "test_filter_probe.h"

namespace {

volatile LONG g_liveObjects = 0;

template <typename Itf>
HRESULT Ask(IUnknown* from, REFIID iid, Itf** out) {
  *out = nullptr;
  return from->QueryInterface(iid, reinterpret_cast<void**>(out));
}

template <typename Itf>
void Drop(Itf*& held) {
  if (held) held->Release();
  held = nullptr;
}

class TestFilter : public mfx::IMfxEventFilter, public qvtest::ITestFilterProbe {
 public:
  TestFilter() { InterlockedIncrement(&g_liveObjects); }
  virtual ~TestFilter() {
    Disconnect();
    InterlockedDecrement(&g_liveObjects);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == mfx::IID_IMfxEventFilter)
      *out = static_cast<mfx::IMfxEventFilter*>(this);
    else if (iid == qvtest::IID_ITestFilterProbe)
      *out = static_cast<qvtest::ITestFilterProbe*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return ULONG(left);
  }

  HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) override {
    if (!context) return E_POINTER;
    Disconnect();
    time_ = Query<mfx::IMfxTimeConverter>(context, mfx::IID_IMfxTimeConverter, &report_.timeQuery);
    meter_ = Query<mfx::IMfxMeterMap>(context, mfx::IID_IMfxMeterMap, &report_.meterQuery);
    values_ = Query<mfx::IMfxTimedValueMap>(context, mfx::IID_IMfxTimedValueMap, &report_.valueQuery);
    names_ = Query<mfx::IMfxInstrumentNames>(context, mfx::IID_IMfxInstrumentNames, &report_.namesQuery);
    hostQuery_ = Query<mfx::IMfxHostQuery>(context, mfx::IID_IMfxHostQuery, &report_.hostQueryQuery);
    directOutput_ = Query<mfx::IMfxDirectOutput>(context, mfx::IID_IMfxDirectOutput, &report_.directOutputQuery);
    context_ = context;  // not counted: only for the refusal queries of the probe
    context->Release();  // the reference that came with the context is ours to release once
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Disconnect() override {
    Drop(time_);
    Drop(meter_);
    Drop(values_);
    Drop(names_);
    Drop(hostQuery_);
    Drop(directOutput_);
    context_ = nullptr;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE OnStart(int32_t, mfx::IMfxEventQueue*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnLoop(int32_t, int32_t, mfx::IMfxEventQueue*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnStop(int32_t, mfx::IMfxEventQueue*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE OnEvents(int32_t, int32_t, mfx::IMfxEventQueue* in, mfx::IMfxEventQueue* out) override {
    int32_t count = 0;
    if (in->GetCount(&count) != S_OK) return E_FAIL;
    for (int32_t i = 0; i < count; ++i) {
      mfx::MfxEvent e;
      if (in->GetAt(i, &e) != S_OK) return E_FAIL;
      out->Add(&e);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE OnInput(mfx::IMfxDataQueue* in, mfx::IMfxDataQueue* out) override {
    int32_t count = 0;
    if (in->GetCount(&count) != S_OK) return E_FAIL;
    for (int32_t i = 0; i < count; ++i) {
      mfx::MfxDataItem item;
      if (in->GetAt(i, &item) != S_OK) return E_FAIL;
      out->Add(&item);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CallEveryContextSlot(const qvtest::ProbeArgs* args, qvtest::ContextReport* out) override;

 private:
  template <typename Itf>
  static Itf* Query(IUnknown* context, REFIID iid, HRESULT* result) {
    Itf* answer = nullptr;
    *result = Ask(context, iid, &answer);
    return answer;
  }
  void CallNames(const qvtest::ProbeArgs& args, qvtest::ContextReport& report);

  volatile LONG refs_ = 1;
  IUnknown* context_ = nullptr;
  mfx::IMfxTimeConverter* time_ = nullptr;
  mfx::IMfxMeterMap* meter_ = nullptr;
  mfx::IMfxTimedValueMap* values_ = nullptr;
  mfx::IMfxInstrumentNames* names_ = nullptr;
  mfx::IMfxHostQuery* hostQuery_ = nullptr;
  mfx::IMfxDirectOutput* directOutput_ = nullptr;
  qvtest::ContextReport report_{};  // the query results of the last Connect
};

constexpr int32_t kUnwritten = -77;

void TestFilter::CallNames(const qvtest::ProbeArgs& args, qvtest::ContextReport& report) {
  using Getter = HRESULT (STDMETHODCALLTYPE mfx::IMfxInstrumentNames::*)(mfx::IMfxNameBankSet**);
  const Getter getters[3] = {&mfx::IMfxInstrumentNames::GetNameBankSetKind0,
                             &mfx::IMfxInstrumentNames::GetNameBankSetKind2,
                             &mfx::IMfxInstrumentNames::GetNameBankSetKind1};
  for (int slot = 0; slot < 3; ++slot) {
    qvtest::NameKindReport& r = report.names[slot];
    std::memset(&r, 0, sizeof r);
    r.bankCount = r.listCount = kUnwritten;
    mfx::IMfxNameBankSet* bank = nullptr;
    r.bankResult = (names_->*getters[slot])(&bank);
    r.bankMade = bank != nullptr;
    if (!bank) continue;
    bank->GetCount(&r.bankCount);
    mfx::IMfxNameList* list = nullptr;
    r.listResult = bank->GetNameList(0, &list);
    r.listMade = list != nullptr;
    if (list) {
      list->GetCount(&r.listCount);
      std::memset(r.title, 'x', sizeof r.title);
      std::memset(r.name, 'x', sizeof r.name);
      list->GetTitle(r.title, args.nameLength);
      list->GetName(args.nameIndex, r.name, args.nameLength);
      list->Release();
    }
    bank->Release();
  }
}

HRESULT TestFilter::CallEveryContextSlot(const qvtest::ProbeArgs* args, qvtest::ContextReport* out) {
  if (!context_ || !args || !out) return E_UNEXPECTED;
  qvtest::ContextReport r = report_;
  const int32_t v = args->value;
  if (time_) {
    r.timeSlot3 = time_->HostTimeSlot3(v);
    r.timeSlot4 = time_->HostTimeSlot4(v);
    r.ticksPerQuarter = time_->GetTicksPerQuarterNote();
    r.timeSlot6 = time_->HostTimeSlot6(v);
    r.timeSlot7 = time_->HostTimeSlot7();
    r.timeSlot8First = r.timeSlot8Second = kUnwritten;
    r.timeSlot8 = time_->HostTimeSlot8(v, &r.timeSlot8First, &r.timeSlot8Second);
  }
  if (meter_) {
    r.measure = r.beat = r.tick = kUnwritten;
    r.toMeasureBeatTick = meter_->TicksToMeasureBeatTick(v, &r.measure, &r.beat, &r.tick);
    r.fromMeasureBeatTick = meter_->MeasureBeatTickToTicks(1, 1, 0);
    r.meterSlot5 = meter_->HostMeterSlot5(v);
    r.meterCount = meter_->GetMeterCount();
    r.meterTime = r.beatsPerBar = r.beatCode = kUnwritten;
    r.meterAt = meter_->GetMeterAt(args->meterIndex, &r.meterTime, &r.beatsPerBar, &r.beatCode);
    r.meterAtWithoutOuts = meter_->GetMeterAt(args->meterIndex, nullptr, nullptr, nullptr);
  }
  if (values_) {
    r.valueSlot3 = values_->HostValueSlot3(v);
    r.valueSlot4 = values_->HostValueSlot4();
    r.valueFirst = r.valueSecond = kUnwritten;
    r.valueSlot5 = values_->HostValueSlot5(v, &r.valueFirst, &r.valueSecond);
  }
  if (names_) CallNames(*args, r);
  if (hostQuery_) {
    r.hostQueryValue = kUnwritten;
    r.hostQuerySlot3 = hostQuery_->GetHostValue(&r.hostQueryValue);
    r.hostQuerySlot4 = hostQuery_->HostQuerySlot4();
    r.hostQuerySlot5 = hostQuery_->HostQuerySlot5();
  }
  r.sendNow = directOutput_ ? directOutput_->SendNow(0, &args->sendNow) : E_NOINTERFACE;
  const IID refused[4] = {mfx::IID_IMfxEventQueue, mfx::IID_IMfxEventQueue2, mfx::IID_IMfxDataQueue,
                          mfx::IID_IMfxBufferFactory};
  HRESULT* results[4] = {&r.eventQueueQuery, &r.eventQueue2Query, &r.dataQueueQuery, &r.bufferFactoryQuery};
  r.refusedOutsNull = 1;
  for (int i = 0; i < 4; ++i) {
    void* answer = &r;
    *results[i] = context_->QueryInterface(refused[i], &answer);
    if (answer) {
      r.refusedOutsNull = 0;
      if (*results[i] == S_OK) static_cast<IUnknown*>(answer)->Release();
    }
  }
  *out = r;
  return S_OK;
}

class TestFilterFactory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static object
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    TestFilter* filter = new (std::nothrow) TestFilter;
    if (!filter) return E_OUTOFMEMORY;
    const HRESULT result = filter->QueryInterface(iid, out);
    filter->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TestFilterFactory g_factory;

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (classId != qvtest::CLSID_TestMfxFilter) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_liveObjects == 0 ? S_OK : S_FALSE; }
