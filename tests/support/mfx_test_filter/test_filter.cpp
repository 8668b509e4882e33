// The test MFX filter: it keeps the context's interfaces as a filter must
// (a reference of its own for each, the given one released once at
// Connect, all released at Disconnect), echoes its input, names one
// property page, saves and loads a state of chosen sizes, faults where it
// is told to, and on request calls every slot of its context and reports
// the answers. Each preset class leaves out, breaks or adds one part.
#include <objbase.h>
#include <ocidl.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "mfx_interfaces.h"
#include "test_filter_probe.h"
#include "test_filter_shared.h"

namespace {

using qvtest::FaultSite;
using testfilter::LogCall;
using testfilter::Preset;
using testfilter::Settings;

// The out pointer is cleared before the query, so a context that refuses without writing it still
// leaves null. On success the caller owns one reference, which Drop gives back.
template <typename Itf>
HRESULT Ask(IUnknown* from, REFIID iid, Itf** out) {
  *out = nullptr;
  return from->QueryInterface(iid, reinterpret_cast<void**>(out));
}

// Clearing the pointer along with the release makes a second Drop do nothing, which lets
// DropContext run from Connect, Disconnect and the destructor in any mix.
template <typename Itf>
void Drop(Itf*& held) {
  if (held) held->Release();
  held = nullptr;
}

// The direct-output client of the preset that has one: a filter-owned
// object that keeps the output it is handed and logs what it was handed and
// its own end, so that a test sees a host release it and hand it what.
class DirectOutputClient final : public mfx::IMfxDirectOutputClient {
 public:
  // `contexts` is the output the filter's context gave at Connect.
  explicit DirectOutputClient(mfx::IMfxDirectOutput* const& contexts) : contexts_(contexts) {
    testfilter::ObjectMade();
  }
  // The output goes before the log line, so a reader of the log knows that by "client released"
  // the client's hold on it has ended.
  ~DirectOutputClient() {
    Drop(output_);
    LogCall("client released");
    testfilter::ObjectGone();
  }

  // The client has an identity of its own: it answers for itself alone and gives no way back to
  // the filter's interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid != IID_IUnknown && iid != mfx::IID_IMfxDirectOutputClient) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
  // The count is kept in a local because refs_ is gone once the object has deleted itself.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return ULONG(left);
  }
  // Logs before anything changes, then swaps the held output for the new one with a reference of
  // its own. Null is allowed and just lets go of the old one; it is tested first, so it logs as
  // "none" even when the context gave no output either.
  HRESULT STDMETHODCALLTYPE SetDirectOutput(mfx::IMfxDirectOutput* output) override {
    LogCall("SetDirectOutput(%s)", !output ? "none" : output == contexts_ ? "the context's" : "another");
    Drop(output_);
    output_ = output;
    if (output_) output_->AddRef();
    return S_OK;
  }

  // A note through the output handed over, at `time`.
  void SendNote(int32_t time) {
    mfx::MfxEvent note;
    std::memset(&note, 0, sizeof note);
    note.time = time;
    note.type = mfx::MfxNote;
    note.note.key = 61;
    note.note.velocity = 99;
    note.note.duration = 10;
    // With no output held the line shows 0xFFFFFFFF in place of a result, so the attempt is still
    // visible in the log.
    LogCall("SendNow 0x%08lX", output_ ? static_cast<unsigned long>(output_->SendNow(0, &note)) : 0xFFFFFFFFul);
  }

 private:
  // A reference to the filter's member, not a copy of the pointer: SetDirectOutput compares with
  // what the filter holds at the time of the call.
  mfx::IMfxDirectOutput* const& contexts_;
  mfx::IMfxDirectOutput* output_ = nullptr;
  // Starts at 1 for the creator. The filter keeps that reference in client_ and gives it up in
  // DropContext.
  volatile LONG refs_ = 1;
};

// The filter proper. Its bases each bring their own IUnknown but share the one count in refs_. The
// preset fixes what is special to the class, while Settings() is read at each call, so a test can
// change the behaviour of a living filter.
class TestFilter : public mfx::IMfxEventFilter,
                   public qvtest::ITestFilterProbe,
                   public ISpecifyPropertyPages,
                   public IPersistStream {
 public:
  explicit TestFilter(Preset preset) : preset_(preset) { testfilter::ObjectMade(); }
  // A host may release the filter without a Disconnect, so what is still held from the context
  // goes here.
  virtual ~TestFilter() {
    DropContext();
    testfilter::ObjectGone();
  }

  // IUnknown and the event filter share one pointer, since COM compares objects by their IUnknown
  // address. NoPages hides persistence together with the property pages. The client query returns
  // early because AnswerClient counts a reference on the client; falling through to AddRef would
  // count one on the filter that nobody releases.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    const bool withPages = preset_ != Preset::NoPages;
    if (iid == IID_IUnknown || iid == mfx::IID_IMfxEventFilter)
      *out = static_cast<mfx::IMfxEventFilter*>(this);
    else if (iid == qvtest::IID_ITestFilterProbe)
      *out = static_cast<qvtest::ITestFilterProbe*>(this);
    else if (iid == IID_ISpecifyPropertyPages && withPages)
      *out = static_cast<ISpecifyPropertyPages*>(this);
    else if ((iid == IID_IPersistStream || iid == IID_IPersist) && withPages)
      *out = static_cast<IPersistStream*>(this);
    else if (iid == mfx::IID_IMfxDirectOutputClient && preset_ == Preset::DirectOutput)
      return AnswerClient(out);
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
    if (left == 0) {
      // Read before the delete, as preset_ is gone after it. The fault comes last, so the filter
      // has fully let go of its context and been counted out when the host sees it. A client still
      // held logs its release after "filter destroyed".
      const bool faults = preset_ == Preset::ReleaseFaults;
      LogCall("filter destroyed");
      delete this;
      if (faults) testfilter::RaiseFault();
    }
    return ULONG(left);
  }

  // Lets go of an earlier connection, then asks the context for each interface and keeps both the
  // pointer and the result. A refused interface stays null, and CallEveryContextSlot skips its
  // calls. A null context is turned away before anything is dropped, so an earlier connection
  // survives it.
  HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) override {
    LogCall("Connect");
    if (!context) return E_POINTER;
    DropContext();
    time_ = Query<mfx::IMfxTimeConverter>(context, mfx::IID_IMfxTimeConverter, &report_.timeQuery);
    meter_ = Query<mfx::IMfxMeterMap>(context, mfx::IID_IMfxMeterMap, &report_.meterQuery);
    values_ = Query<mfx::IMfxTimedValueMap>(context, mfx::IID_IMfxTimedValueMap, &report_.valueQuery);
    names_ = Query<mfx::IMfxInstrumentNames>(context, mfx::IID_IMfxInstrumentNames, &report_.namesQuery);
    hostQuery_ = Query<mfx::IMfxHostQuery>(context, mfx::IID_IMfxHostQuery, &report_.hostQueryQuery);
    directOutput_ = Query<mfx::IMfxDirectOutput>(context, mfx::IID_IMfxDirectOutput, &report_.directOutputQuery);
    context_ = context;  // not counted: only for the refusal queries of the probe
    context->Release();  // the reference that came with the context is ours to release once
    if (Settings().faultSite == FaultSite::Connect) {
      DropContext();  // what it holds goes first: the fault itself is what is tested
      testfilter::RaiseFault();
    }
    // The given reference has already been released here, so a refusal uses it up just as a
    // success does.
    if (preset_ == Preset::ConnectRefuses) {
      DropContext();
      // S_FALSE passes SUCCEEDED, so only a host that compares the result with S_OK notices this
      // refusal.
      return S_FALSE;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Disconnect() override {
    LogCall("Disconnect");
    // A fault here skips DropContext, so the interfaces stay held until the next Connect or the
    // destructor.
    testfilter::FaultAt(FaultSite::Disconnect);
    DropContext();
    return S_OK;
  }

  // Gives up the filter's own reference to the client; a host that still holds one keeps the
  // client alive. report_ keeps its old results, but the null context_ stops the probe from
  // handing them out.
  void DropContext() {
    Drop(client_);
    Drop(time_);
    Drop(meter_);
    Drop(values_);
    Drop(names_);
    Drop(hostQuery_);
    Drop(directOutput_);
    context_ = nullptr;
  }

  HRESULT STDMETHODCALLTYPE OnStart(int32_t time, mfx::IMfxEventQueue* out) override {
    LogCall("OnStart(%d)", int(time));
    // The three transport calls log first, so the call shows up even when it then faults. OnLoop
    // places its event at `from`, the other two at their only time.
    return Transport(FaultSite::OnStart, time, out);
  }
  HRESULT STDMETHODCALLTYPE OnLoop(int32_t from, int32_t to, mfx::IMfxEventQueue* out) override {
    LogCall("OnLoop(%d,%d)", int(from), int(to));
    return Transport(FaultSite::OnLoop, from, out);
  }
  HRESULT STDMETHODCALLTYPE OnStop(int32_t time, mfx::IMfxEventQueue* out) override {
    LogCall("OnStop(%d)", int(time));
    return Transport(FaultSite::OnStop, time, out);
  }

  // Echoes its input; the log line lists the input's times.
  HRESULT STDMETHODCALLTYPE OnEvents(int32_t from, int32_t to, mfx::IMfxEventQueue* in,
                                     mfx::IMfxEventQueue* out) override {
    int32_t count = 0;
    if (in->GetCount(&count) != S_OK) return E_FAIL;
    // Holds the times for one log line; when it is full further times are left out, though their
    // events are still echoed.
    char times[48] = "";
    for (int32_t i = 0; i < count; ++i) {
      mfx::MfxEvent e;
      if (in->GetAt(i, &e) != S_OK) return E_FAIL;
      out->Add(&e);
      const size_t used = std::strlen(times);
      // A time takes at most 12 characters with its space, as in " -2147483648". The last start
      // allowed is 35, and 35 + 12 plus the closing zero is exactly 48.
      if (used < sizeof times - 12) std::snprintf(times + used, sizeof times - used, " %d", int(e.time));
    }
    LogCall("OnEvents(%d,%d)%s", int(from), int(to), times);
    // There is a client only after the host has asked for one in this connection. The note goes
    // out before the fault below, at the start of the range.
    if (Settings().sendNowInEvents && client_) client_->SendNote(from);
    testfilter::FaultAt(FaultSite::OnEvents);
    // The echo is already in the output queue, so a test can pair a failing result with a filled
    // queue.
    return Settings().eventsResult;
  }

  // The input mode decides what comes back: the input itself, nothing, two fixed items whatever
  // came in, or a failure. The fault comes before any output is added.
  HRESULT STDMETHODCALLTYPE OnInput(mfx::IMfxDataQueue* in, mfx::IMfxDataQueue* out) override {
    int32_t count = 0;
    if (in->GetCount(&count) != S_OK) return E_FAIL;
    LogCall("OnInput %d", int(count));
    testfilter::FaultAt(FaultSite::OnInput);
    mfx::MfxDataItem item{};
    switch (Settings().inputMode) {
      case qvtest::InputMode::Pass:
        for (int32_t i = 0; i < count; ++i)
          if (in->GetAt(i, &item) == S_OK) out->Add(&item);
        return S_OK;
      case qvtest::InputMode::Empty:
        return S_OK;
      case qvtest::InputMode::Two:
        for (uint32_t message : {0x00403091u, 0x00000000u + 0x7F07B2u}) {
          item = mfx::MfxDataItem{11, message};
          out->Add(&item);
        }
        return S_OK;
      // Fail, like a value outside the enumeration, ends at the E_FAIL below with nothing added.
      case qvtest::InputMode::Fail:
        break;
    }
    return E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override {
    if (!pages) return E_POINTER;
    pages->cElems = 1;
    // Must come from the COM task allocator, because the caller frees the array with
    // CoTaskMemFree.
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
    if (!pages->pElems) return E_OUTOFMEMORY;
    pages->pElems[0] = qvtest::CLSID_TestPage;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override {
    if (id) *id = qvtest::CLSID_TestMfxFilter;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override {
    std::vector<uint8_t> bytes;
    uint8_t chunk[256];
    ULONG read = 0;
    while (stream->Read(chunk, sizeof chunk, &read) == S_OK && read > 0) bytes.insert(bytes.end(), chunk, chunk + read);
    LogCall("Load %d", int(bytes.size()));
    // Checked after reading, so a refused Load has still consumed the stream and logged its size,
    // while state_ and the dirty flag stay as they were.
    if (Settings().loadRefuses) return E_FAIL;
    state_ = bytes;
    dirty_ = false;
    testfilter::g_lastFilterDirty = 0;
    return S_OK;
  }
  // Writes as many bytes as the settings ask for, whatever was loaded. A chosen failure returns
  // before the stream is touched, and a failed write leaves the filter dirty.
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override {
    const int32_t size = Settings().saveSize;
    LogCall("Save(%d) %d", clearDirty ? 1 : 0, int(size));
    if (Settings().saveResult != S_OK) return Settings().saveResult;
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0u);
    // Loaded bytes come first, and the rest is filled from the index: with 2 bytes loaded and a
    // size of 4, bytes 2 and 3 become 14 and 21.
    for (int32_t i = 0; i < size; ++i) bytes[size_t(i)] = size_t(i) < state_.size() ? state_[size_t(i)] : uint8_t(i * 7);
    ULONG written = 0;
    const HRESULT result = stream->Write(bytes.data(), ULONG(size), &written);
    if (result != S_OK) return result;
    if (clearDirty) dirty_ = false;
    testfilter::g_lastFilterDirty = dirty_;
    return S_OK;
  }
  // The bound is set apart from saveSize, so a test can announce a size that Save does not keep
  // to. It is written even when the chosen result is a failure.
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override {
    LogCall("GetSizeMax");
    if (size) size->QuadPart = ULONGLONG(Settings().sizeMax);
    return Settings().sizeMaxResult;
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

  // One client per connection, kept until the filter lets go of its context.
  HRESULT AnswerClient(void** out) {
    LogCall("QueryInterface(IMfxDirectOutputClient)");
    // The constructor binds to the member directOutput_ itself. A client asked for before Connect
    // is let go by the DropContext at the start of Connect.
    if (!client_) client_ = new (std::nothrow) DirectOutputClient(directOutput_);
    if (!client_) {
      *out = nullptr;
      return E_OUTOFMEMORY;
    }
    // This reference is the host's; the one the client was made with stays with the filter.
    client_->AddRef();
    *out = client_;
    return S_OK;
  }

  // A transport call adds one controller event, then faults when told to.
  static HRESULT Transport(FaultSite site, int32_t time, mfx::IMfxEventQueue* out) {
    mfx::MfxEvent e;
    // Zeroed so that the fields not set below have known values when a test compares the event.
    std::memset(&e, 0, sizeof e);
    e.time = time;
    e.type = mfx::MfxController;
    e.controller.number = 123;
    out->Add(&e);
    testfilter::FaultAt(site);
    return S_OK;
  }

  Preset preset_;
  // A new filter counts as unsaved until a Load succeeds or a Save is told to clear the flag.
  bool dirty_ = true;
  std::vector<uint8_t> state_;
  volatile LONG refs_ = 1;
  IUnknown* context_ = nullptr;
  mfx::IMfxTimeConverter* time_ = nullptr;
  mfx::IMfxMeterMap* meter_ = nullptr;
  mfx::IMfxTimedValueMap* values_ = nullptr;
  mfx::IMfxInstrumentNames* names_ = nullptr;
  mfx::IMfxHostQuery* hostQuery_ = nullptr;
  mfx::IMfxDirectOutput* directOutput_ = nullptr;
  DirectOutputClient* client_ = nullptr;
  qvtest::ContextReport report_{};  // the query results of the last Connect
};

// Put into out values before a call, so that a test can tell one the host left alone from one it
// set to 0.
constexpr int32_t kUnwritten = -77;

// Asks for each kind of bank set, then for its first list and one name. The report follows the
// order of the getters, not the kind numbers: names[1] is Kind2 and names[2] is Kind1.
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
    // The pointer is recorded apart from the result, so a host that reports success without an
    // object, or the reverse, can be seen.
    r.bankMade = bank != nullptr;
    if (!bank) continue;
    bank->GetCount(&r.bankCount);
    mfx::IMfxNameList* list = nullptr;
    r.listResult = bank->GetNameList(0, &list);
    r.listMade = list != nullptr;
    if (list) {
      list->GetCount(&r.listCount);
      // The filler shows how far the host wrote. The host is told only nameLength, so that must
      // not exceed either buffer.
      std::memset(r.title, 'x', sizeof r.title);
      std::memset(r.name, 'x', sizeof r.name);
      list->GetTitle(r.title, args.nameLength);
      list->GetName(args.nameIndex, r.name, args.nameLength);
      list->Release();
    }
    bank->Release();
  }
}

// Works on a copy that starts with the query results of Connect and writes the caller's report
// only at the end. Fields of an interface the context did not give stay zero. Without a connection
// it answers E_UNEXPECTED and leaves the report alone.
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
    // Starts as a non-null address, so refusedOutsNull stays 1 only if the context itself clears
    // the pointer on refusal.
    void* answer = &r;
    *results[i] = context_->QueryInterface(refused[i], &answer);
    if (answer) {
      r.refusedOutsNull = 0;
      // Without S_OK the pointer may still be the address of r, which is no object to release.
      if (*results[i] == S_OK) static_cast<IUnknown*>(answer)->Release();
    }
  }
  *out = r;
  return S_OK;
}

}  // namespace

namespace testfilter {

// The caller owns the first reference. The cast picks one of several IUnknown bases, the same one
// QueryInterface answers with.
IUnknown* NewFilter(Preset preset) {
  TestFilter* filter = new (std::nothrow) TestFilter(preset);
  return filter ? static_cast<mfx::IMfxEventFilter*>(filter) : nullptr;
}

}  // namespace testfilter
