#pragma once
// The host context a filter gets at Connect: it serves the filter's time,
// meter, name and query calls from the host's own services, with fixed
// answers where the host has none. Its one reference at construction passes
// to the filter; the adapter never releases it.
#include "event_translator.h"
#include "host_interfaces.h"
#include "mfx_interfaces.h"

namespace pontavo {

class FilterHostContext : public mfx::IMfxTimeConverter,
                          public mfx::IMfxMeterMap,
                          public mfx::IMfxTimedValueMap,
                          public mfx::IMfxInstrumentNames,
                          public mfx::IMfxHostQuery,
                          public mfx::IMfxDirectOutput {
 public:
  // `host` may be none.
  explicit FilterHostContext(IUnknown* host);
  virtual ~FilterHostContext();
  FilterHostContext(const FilterHostContext&) = delete;
  FilterHostContext& operator=(const FilterHostContext&) = delete;

  IUnknown* identity() { return static_cast<mfx::IMfxTimeConverter*>(this); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;

  int32_t STDMETHODCALLTYPE HostTimeSlot3(int32_t value) override;
  int32_t STDMETHODCALLTYPE HostTimeSlot4(int32_t value) override;
  int32_t STDMETHODCALLTYPE GetTicksPerQuarterNote() override;
  int32_t STDMETHODCALLTYPE HostTimeSlot6(int32_t value) override;
  int32_t STDMETHODCALLTYPE HostTimeSlot7() override;
  HRESULT STDMETHODCALLTYPE HostTimeSlot8(int32_t value, int32_t* first, int32_t* second) override;

  HRESULT STDMETHODCALLTYPE TicksToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat,
                                                    int32_t* tick) override;
  int32_t STDMETHODCALLTYPE MeasureBeatTickToTicks(int32_t measure, int32_t beat, int32_t tick) override;
  int32_t STDMETHODCALLTYPE HostMeterSlot5(int32_t) override { return 0; }
  int32_t STDMETHODCALLTYPE GetMeterCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetMeterAt(int32_t index, int32_t* time, int32_t* beatsPerBar,
                                        int32_t* beatCode) override;

  int32_t STDMETHODCALLTYPE HostValueSlot3(int32_t value) override;
  int32_t STDMETHODCALLTYPE HostValueSlot4() override;
  HRESULT STDMETHODCALLTYPE HostValueSlot5(int32_t index, int32_t* first, int32_t* second) override;

  HRESULT STDMETHODCALLTYPE GetNameBankSetKind0(mfx::IMfxNameBankSet** out) override;
  HRESULT STDMETHODCALLTYPE GetNameBankSetKind2(mfx::IMfxNameBankSet** out) override;
  HRESULT STDMETHODCALLTYPE GetNameBankSetKind1(mfx::IMfxNameBankSet** out) override;

  HRESULT STDMETHODCALLTYPE GetHostValue(int32_t* value) override;
  int32_t STDMETHODCALLTYPE HostQuerySlot4() override { return 0; }
  int32_t STDMETHODCALLTYPE HostQuerySlot5() override { return 0; }

  HRESULT STDMETHODCALLTYPE SendNow(int32_t unused, const mfx::MfxEvent* event) override;

 private:
  int32_t refCount_ = 1;
  IUnknown* hostContext_ = nullptr;
  IHostEvents* hostEvents_ = nullptr;
  IHostEventsExt* hostEventsExt_ = nullptr;
  IHostTime* hostTime_ = nullptr;
  EventTranslator translator_;  // destroyed after the host interfaces are released
};

}  // namespace pontavo
