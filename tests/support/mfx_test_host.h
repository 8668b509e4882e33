#pragma once
// A small MFX host for tests: a host context answering the time converter
// and meter map, and event and data queues that copy as the contract says
// and can be told to fail at a chosen call. Objects start with one
// reference, the test's own; refCount() lets a test check the balance.
#include <atomic>
#include <vector>

#include "mfx_event_builders.h"
#include "mfx_interfaces.h"

namespace qvtest {

class TestHostContext : public mfx::IMfxTimeConverter, public mfx::IMfxMeterMap {
 public:
  int32_t ticksPerQuarter = 120;
  int32_t meterCount = 1;
  int32_t beatsPerBar = 4;
  int32_t beatCode = 2;
  bool meterCallFails = false;       // GetMeterAt answers E_FAIL and writes nothing
  bool offerTimeConverter = true;    // QueryInterface answers IMfxTimeConverter
  bool offerMeterMap = true;         // QueryInterface answers IMfxMeterMap
  int ticksCalls = 0, meterCountCalls = 0, meterAtCalls = 0;

  ULONG refCount() const { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // owned by the test

  int32_t STDMETHODCALLTYPE HostTimeSlot3(int32_t value) override { return value; }
  int32_t STDMETHODCALLTYPE HostTimeSlot4(int32_t value) override { return value; }
  int32_t STDMETHODCALLTYPE GetTicksPerQuarterNote() override;
  int32_t STDMETHODCALLTYPE HostTimeSlot6(int32_t value) override { return value; }
  int32_t STDMETHODCALLTYPE HostTimeSlot7() override { return 0; }
  HRESULT STDMETHODCALLTYPE HostTimeSlot8(int32_t, int32_t* first, int32_t* second) override;

  HRESULT STDMETHODCALLTYPE TicksToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat,
                                                    int32_t* tick) override;
  int32_t STDMETHODCALLTYPE MeasureBeatTickToTicks(int32_t measure, int32_t beat, int32_t tick) override;
  int32_t STDMETHODCALLTYPE HostMeterSlot5(int32_t) override { return 0; }
  int32_t STDMETHODCALLTYPE GetMeterCount() override;
  HRESULT STDMETHODCALLTYPE GetMeterAt(int32_t index, int32_t* time, int32_t* beatsPerBar,
                                        int32_t* beatCode) override;

 private:
  std::atomic<ULONG> refs_{1};
};

// Failure switches count calls from 1: failGetCountAt = 2 fails the second
// GetCount call; 0 never fails.
class TestEventQueue : public mfx::IMfxEventQueue {
 public:
  std::vector<mfx::MfxEvent> events;
  int failGetCountAt = 0;
  int failGetAtCall = 0;
  int failAddCall = 0;
  int getCountCalls = 0, getAtCalls = 0, addCalls = 0;

  ULONG refCount() const { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }

  HRESULT STDMETHODCALLTYPE Add(const mfx::MfxEvent* event) override;
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetAt(int32_t index, mfx::MfxEvent* out) override;
  HRESULT STDMETHODCALLTYPE GetBufferFactory(mfx::IMfxBufferFactory** out) override;

 private:
  std::atomic<ULONG> refs_{1};
};

class TestDataQueue : public mfx::IMfxDataQueue {
 public:
  std::vector<mfx::MfxDataItem> items;
  int failGetCountAt = 0;
  int failGetAtCall = 0;
  int getCountCalls = 0, getAtCalls = 0;

  ULONG refCount() const { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }

  HRESULT STDMETHODCALLTYPE Add(const mfx::MfxDataItem* item) override;
  HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetAt(int32_t index, mfx::MfxDataItem* out) override;

 private:
  std::atomic<ULONG> refs_{1};
};

}  // namespace qvtest
