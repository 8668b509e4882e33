#pragma once
// A host of the other plug-in architecture for tests of the adapter: a host
// context whose events, events extension, time, services (with the alert)
// and extra interface can each be missing, over an event store that keeps a
// ledger of every handle it made for the adapter. Each interface is its own
// object with its own count, which starts at 1 (the kit's) and is logged on
// every release, so a test sees both the balance and the order of releases.
#include <objbase.h>

#include <string>
#include <vector>

#include "host_interfaces.h"

namespace qvtest {


struct KitEvent {
  enum class Owner { Host, Adapter, Released, Emitted, Passed, EmittedNow };
  int32_t status = 0, data1 = 0, data2 = 0, duration = 0, time = 0, channel = 0, releaseVelocity = 0;
  bool live = false;
  std::vector<uint8_t> sysex;
  int32_t markA = -1, markB = -1;  // slots 11 and 13; -1 when never set
  Owner owner = Owner::Host;
};

struct HostOffer {
  bool events = true, extension = true, time = true, services = true, alert = true, extra = true;
};

class TestModuleHost;

// One counted host interface object of the kit.
class KitObject {
 public:
  KitObject(TestModuleHost& host, const char* name) : host_(host), name_(name) {}
  LONG refCount() const { return refs_; }

 protected:
  HRESULT Answer(REFIID iid, void** out);
  ULONG Add() { return ULONG(InterlockedIncrement(&refs_)); }
  ULONG Drop();
  TestModuleHost& host_;

 private:
  const char* name_;
  volatile LONG refs_ = 1;
};

class KitContext : public IUnknown, public KitObject {
 public:
  using KitObject::KitObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Answer(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
  ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
};

class KitEvents : public pontavo::IHostEventsExt, public KitObject {
 public:
  using KitObject::KitObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Answer(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
  ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
  pontavo::HostEvent STDMETHODCALLTYPE NewEvent(int32_t status, int32_t data1, int32_t data2, int32_t duration) override;
  pontavo::HostEvent STDMETHODCALLTYPE NewSysexEvent(const uint8_t* bytes, int32_t length) override;
  pontavo::HostEvent STDMETHODCALLTYPE CopyEvent(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE ReleaseEvent(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE EmitEvent(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE PassEvent(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE SetTime(pontavo::HostEvent event, int32_t time) override;
  int32_t STDMETHODCALLTYPE GetTime(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE SetMarkA(pontavo::HostEvent event, int32_t value) override;
  int32_t STDMETHODCALLTYPE GetDuration(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE SetMarkB(pontavo::HostEvent event, int32_t value) override;
  uint8_t STDMETHODCALLTYPE IsLive(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE SetChannel(pontavo::HostEvent event, int32_t channel) override;
  int32_t STDMETHODCALLTYPE GetChannel(pontavo::HostEvent event) override;
  int32_t STDMETHODCALLTYPE GetStatus(pontavo::HostEvent event) override;
  HRESULT STDMETHODCALLTYPE Placeholder18() override { return E_NOTIMPL; }
  int32_t STDMETHODCALLTYPE GetData1(pontavo::HostEvent event) override;
  HRESULT STDMETHODCALLTYPE Placeholder20() override { return E_NOTIMPL; }
  int32_t STDMETHODCALLTYPE GetData2(pontavo::HostEvent event) override;
  HRESULT STDMETHODCALLTYPE Placeholder22() override { return E_NOTIMPL; }
  int32_t STDMETHODCALLTYPE GetReleaseVelocity(pontavo::HostEvent event) override;
  void STDMETHODCALLTYPE SetReleaseVelocity(pontavo::HostEvent event, int32_t velocity) override;
  HRESULT STDMETHODCALLTYPE Placeholder25() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Placeholder26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Placeholder27() override { return E_NOTIMPL; }
  int32_t STDMETHODCALLTYPE GetHostValue() override;
  HRESULT STDMETHODCALLTYPE Placeholder29() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMeter(int32_t which, int16_t* words22) override;
  void STDMETHODCALLTYPE Start(int32_t value) override;
  void STDMETHODCALLTYPE EmitNow(pontavo::HostEvent event) override;
  int32_t STDMETHODCALLTYPE GetSysexLength(pontavo::HostEvent event) override;
  const uint8_t* STDMETHODCALLTYPE GetSysexBytes(pontavo::HostEvent event) override;
};

// Slot k answers 1000 k + its argument; slots with out-values write
// 1000 k + argument and one more. Slot 9 gives measure and beat equal to
// the time asked for, so a time of 0 is the host's first measure and beat.
class KitTime : public pontavo::IHostTime, public KitObject {
 public:
  using KitObject::KitObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Answer(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
  ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
  int32_t STDMETHODCALLTYPE GetTicksPerQuarterNote() override { return 3000; }
  int32_t STDMETHODCALLTYPE TimeSlot4(int32_t value) override { return 4000 + value; }
  int32_t STDMETHODCALLTYPE TimeSlot5(int32_t value) override { return 5000 + value; }
  int32_t STDMETHODCALLTYPE TimeSlot6() override { return 6000; }
  HRESULT STDMETHODCALLTYPE TimeSlot7(int32_t value, int32_t* first, int32_t* second) override;
  int32_t STDMETHODCALLTYPE TimeSlot8(int32_t value) override { return 8000 + value; }
  HRESULT STDMETHODCALLTYPE TimeToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat,
                                                  int32_t* tick) override;
  int32_t STDMETHODCALLTYPE MeasureBeatTickToTime(int32_t measure, int32_t beat, int32_t tick) override;
  int32_t STDMETHODCALLTYPE GetEntryCount() override { return 11000; }
  HRESULT STDMETHODCALLTYPE GetEntry(int32_t index, int32_t* first, int32_t* second) override;
  int32_t STDMETHODCALLTYPE ValueAt(int32_t time) override { return 13000 + time; }
};

class KitServices : public pontavo::IHostServices, public KitObject {
 public:
  using KitObject::KitObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Answer(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
  ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
  HRESULT STDMETHODCALLTYPE CreateObject(REFIID iid, void** out) override;
};

class KitAlert : public pontavo::IHostAlert, public KitObject {
 public:
  using KitObject::KitObject;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Answer(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
  ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
  HRESULT STDMETHODCALLTYPE ShowAlert(const char* text, const char* button, int32_t a, int32_t b) override;
};

class TestModuleHost {
 public:
  explicit TestModuleHost(HostOffer offer = {});
  TestModuleHost(const TestModuleHost&) = delete;
  TestModuleHost& operator=(const TestModuleHost&) = delete;

  // The host context object handed to the adapter.
  IUnknown* context() { return &context_; }
  // Interfaces by the names they log their releases with: "context",
  // "events", "eventsExt", "time", "services", "alert", "extra".
  LONG refCount(const std::string& name) const;
  // Every count back at the kit's own 1.
  bool CountsAtStart() const;

  // Events the host owns and hands to the adapter.
  pontavo::HostEvent HostOwnedEvent(const KitEvent& fields);
  pontavo::HostEvent HostOwnedSysex(const std::vector<uint8_t>& bytes, int32_t time);
  const KitEvent& event(pontavo::HostEvent handle) const { return events_.at(handle - 1); }
  bool Known(pontavo::HostEvent handle) const { return handle >= 1 && handle <= events_.size(); }
  // Handles made for the adapter that were never released, emitted or passed.
  std::vector<pontavo::HostEvent> Outstanding() const;

  HostOffer offer;
  std::vector<pontavo::HostEvent> emitted, passed, emittedNow;
  std::vector<pontavo::HostEvent> badReleases;  // unknown handles, or not the adapter's to release
  std::vector<int32_t> startCalls;     // slot 31
  std::vector<std::string> alerts;
  std::vector<std::string> releaseOrder;
  std::vector<int32_t> measureBeatTickAsked;  // slot 10's three arguments, in calls
  int16_t meterWords[22] = {};
  bool meterWritesNothing = false;  // slot 30 fails and leaves the record as it was
  bool timeOutFails = false;        // slots 7, 9 and 12 answer E_FAIL
  int32_t hostValue = 28;           // slot 28

 private:
  friend class KitObject;
  friend class KitEvents;
  friend class KitServices;
  KitEvent* Find(pontavo::HostEvent handle);
  // Unknown handles read 0 and take nothing.
  int32_t Field(pontavo::HostEvent handle, int32_t KitEvent::*field);
  void SetField(pontavo::HostEvent handle, int32_t KitEvent::*field, int32_t value);
  pontavo::HostEvent Store(const KitEvent& event);
  void HandOver(pontavo::HostEvent handle, KitEvent::Owner to, std::vector<pontavo::HostEvent>& record);

  KitContext context_{*this, "context"};
  KitEvents events_obj_{*this, "events"};
  KitEvents eventsExt_{*this, "eventsExt"};
  KitTime time_{*this, "time"};
  KitServices services_{*this, "services"};
  KitAlert alert_{*this, "alert"};
  KitContext extra_{*this, "extra"};
  std::vector<KitEvent> events_;
};

}  // namespace qvtest
