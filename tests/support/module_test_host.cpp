/*
 * Plays the host towards an adapter under test and records what the adapter does with it. Events
 * live in one vector that only grows, and a handle is the event's index plus one, so a handle
 * keeps its meaning and 0 can stand for no event. The interface objects refer back to one
 * TestModuleHost, where they look events up and append calls to its public lists. An event made
 * for the adapter leaves its ownership once, by release, emit, pass or immediate emit, and
 * Outstanding reports those that have not left.
 */
#include "module_test_host.h"

#include "host_identifiers.h"

namespace qvtest {

using pontavo::IsIid;

// Serves QueryInterface for all the kit objects, so the same set is reachable from whichever one
// is asked, and IUnknown is the context object throughout, as COM identity requires. The alert is
// not answered here but comes from KitServices::CreateObject.
HRESULT KitObject::Answer(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Read on each call, so a test can withdraw an interface midway. The extension needs the events
  // flag as well as its own.
  const HostOffer& o = host_.offer;
  IUnknown* answer = nullptr;
  if (iid == IID_IUnknown)
    answer = reinterpret_cast<IUnknown*>(&host_.context_);
  else if (IsIid(iid, pontavo::kIidHostEvents) && o.events)
    answer = &host_.events_obj_;
  else if (IsIid(iid, pontavo::kIidHostEventsExt) && o.events && o.extension)
    answer = &host_.eventsExt_;
  else if (IsIid(iid, pontavo::kIidHostTime) && o.time)
    answer = &host_.time_;
  else if (IsIid(iid, pontavo::kIidHostServices) && o.services)
    answer = &host_.services_;
  else if (IsIid(iid, pontavo::kIidHostExtra) && o.extra)
    answer = &host_.extra_;
  *out = answer;
  if (!answer) return E_NOINTERFACE;
  // Counts on the object handed out, not on the one that was asked.
  answer->AddRef();
  return S_OK;
}

// Nothing is destroyed at zero, because the objects are members of the host. One release too many
// therefore leaves a count below 1 that a test can still read.
ULONG KitObject::Drop() {
  host_.releaseOrder.push_back(name_);
  return ULONG(InterlockedDecrement(&refs_));
}

TestModuleHost::TestModuleHost(HostOffer offer) : offer(offer) {}

LONG TestModuleHost::refCount(const std::string& name) const {
  // Both arrays must keep the same order, since the index of the name picks the object. An unknown
  // name gives -1000, which also makes CountsAtStart fail.
  const KitObject* objects[] = {&context_, &events_obj_, &eventsExt_, &time_, &services_, &alert_, &extra_};
  const char* names[] = {"context", "events", "eventsExt", "time", "services", "alert", "extra"};
  for (int i = 0; i < 7; ++i)
    if (name == names[i]) return objects[i]->refCount();
  return -1000;
}

bool TestModuleHost::CountsAtStart() const {
  for (const char* name : {"context", "events", "eventsExt", "time", "services", "alert", "extra"})
    if (refCount(name) != 1) return false;
  return true;
}

// The size after the push is the new handle, so the first event, at index 0, gets 1. The push may
// move the stored events, so a pointer from Find must not be used after it.
pontavo::HostEvent TestModuleHost::Store(const KitEvent& event) {
  events_.push_back(event);
  return pontavo::HostEvent(events_.size());
}

pontavo::HostEvent TestModuleHost::HostOwnedEvent(const KitEvent& fields) {
  KitEvent e = fields;
  // Overrides whatever owner the fields carry, so the event stays out of Outstanding and a release
  // by the adapter counts as a bad one.
  e.owner = KitEvent::Owner::Host;
  return Store(e);
}

pontavo::HostEvent TestModuleHost::HostOwnedSysex(const std::vector<uint8_t>& bytes, int32_t time) {
  // The owner keeps its default, Host.
  KitEvent e;
  e.status = 0xF0;
  e.time = time;
  e.sysex = bytes;
  return Store(e);
}

KitEvent* TestModuleHost::Find(pontavo::HostEvent handle) { return Known(handle) ? &events_[handle - 1] : nullptr; }

int32_t TestModuleHost::Field(pontavo::HostEvent handle, int32_t KitEvent::*field) {
  KitEvent* e = Find(handle);
  return e ? e->*field : 0;
}

void TestModuleHost::SetField(pontavo::HostEvent handle, int32_t KitEvent::*field, int32_t value) {
  if (KitEvent* e = Find(handle)) e->*field = value;
}

std::vector<pontavo::HostEvent> TestModuleHost::Outstanding() const {
  std::vector<pontavo::HostEvent> open;
  for (size_t i = 0; i < events_.size(); ++i)
    if (events_[i].owner == KitEvent::Owner::Adapter) open.push_back(pontavo::HostEvent(i + 1));
  return open;
}

// The handle is recorded even if it is unknown or not the adapter's, but the owner changes only on
// the first transfer. Emitting handle 3 and then passing it puts 3 in both lists and leaves it
// Emitted.
void TestModuleHost::HandOver(pontavo::HostEvent handle, KitEvent::Owner to, std::vector<pontavo::HostEvent>& record) {
  record.push_back(handle);
  KitEvent* e = Find(handle);
  if (e && e->owner == KitEvent::Owner::Adapter) e->owner = to;
}

pontavo::HostEvent KitEvents::NewEvent(int32_t status, int32_t data1, int32_t data2, int32_t duration) {
  KitEvent e;
  e.status = status, e.data1 = data1, e.data2 = data2, e.duration = duration;
  e.owner = KitEvent::Owner::Adapter;
  return host_.Store(e);
}

pontavo::HostEvent KitEvents::NewSysexEvent(const uint8_t* bytes, int32_t length) {
  KitEvent e;
  e.status = 0xF0;
  // With null bytes or a length of 0 or less the event is still made and owned by the adapter,
  // only without data.
  if (bytes && length > 0) e.sysex.assign(bytes, bytes + length);
  e.owner = KitEvent::Owner::Adapter;
  return host_.Store(e);
}

pontavo::HostEvent KitEvents::CopyEvent(pontavo::HostEvent event) {
  KitEvent* original = host_.Find(event);
  if (!original) return 0;
  // Copied by value before Store, whose push can move the event that original points to. The copy
  // belongs to the adapter even when the original is the host's.
  KitEvent copy = *original;
  copy.live = false;
  copy.owner = KitEvent::Owner::Adapter;
  return host_.Store(copy);
}

void KitEvents::ReleaseEvent(pontavo::HostEvent event) {
  KitEvent* e = host_.Find(event);
  // A second release, or one after an emit or pass, finds the owner changed and is logged as bad.
  // A released event stays stored, so its fields remain readable.
  if (!e || e->owner != KitEvent::Owner::Adapter) {
    host_.badReleases.push_back(event);
    return;
  }
  e->owner = KitEvent::Owner::Released;
}

void KitEvents::EmitEvent(pontavo::HostEvent event) { host_.HandOver(event, KitEvent::Owner::Emitted, host_.emitted); }

void KitEvents::PassEvent(pontavo::HostEvent event) { host_.HandOver(event, KitEvent::Owner::Passed, host_.passed); }

void KitEvents::EmitNow(pontavo::HostEvent event) { host_.HandOver(event, KitEvent::Owner::EmittedNow, host_.emittedNow); }

void KitEvents::SetTime(pontavo::HostEvent event, int32_t time) { host_.SetField(event, &KitEvent::time, time); }

int32_t KitEvents::GetTime(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::time); }

void KitEvents::SetMarkA(pontavo::HostEvent event, int32_t value) { host_.SetField(event, &KitEvent::markA, value); }

int32_t KitEvents::GetDuration(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::duration); }

void KitEvents::SetMarkB(pontavo::HostEvent event, int32_t value) { host_.SetField(event, &KitEvent::markB, value); }

uint8_t KitEvents::IsLive(pontavo::HostEvent event) {
  KitEvent* e = host_.Find(event);
  return e && e->live ? 1 : 0;
}

void KitEvents::SetChannel(pontavo::HostEvent event, int32_t channel) { host_.SetField(event, &KitEvent::channel, channel); }

int32_t KitEvents::GetChannel(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::channel); }

int32_t KitEvents::GetStatus(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::status); }

int32_t KitEvents::GetData1(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::data1); }

int32_t KitEvents::GetData2(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::data2); }

int32_t KitEvents::GetReleaseVelocity(pontavo::HostEvent event) { return host_.Field(event, &KitEvent::releaseVelocity); }

void KitEvents::SetReleaseVelocity(pontavo::HostEvent event, int32_t velocity) { host_.SetField(event, &KitEvent::releaseVelocity, velocity); }

int32_t KitEvents::GetHostValue() { return host_.hostValue; }

HRESULT KitEvents::GetMeter(int32_t, int16_t* words22) {
  // Returns before any write, so a test can check what the caller does with its untouched words.
  if (host_.meterWritesNothing) return E_FAIL;
  for (int i = 0; i < 22; ++i) words22[i] = host_.meterWords[i];
  return S_OK;
}

void KitEvents::Start(int32_t value) { host_.startCalls.push_back(value); }

int32_t KitEvents::GetSysexLength(pontavo::HostEvent event) {
  KitEvent* e = host_.Find(event);
  return e ? int32_t(e->sysex.size()) : 0;
}

const uint8_t* KitEvents::GetSysexBytes(pontavo::HostEvent event) {
  KitEvent* e = host_.Find(event);
  return e && !e->sysex.empty() ? e->sysex.data() : nullptr;
}

HRESULT KitTime::TimeSlot7(int32_t value, int32_t* first, int32_t* second) {
  if (host_.timeOutFails) return E_FAIL;
  *first = 7000 + value;
  *second = 7001 + value;
  return S_OK;
}

HRESULT KitTime::TimeToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat, int32_t* tick) {
  if (host_.timeOutFails) return E_FAIL;
  *measure = time;
  *beat = time;
  *tick = 9000 + time;
  return S_OK;
}

int32_t KitTime::MeasureBeatTickToTime(int32_t measure, int32_t beat, int32_t tick) {
  // Logged flat, three entries a call, so call n (from 0) starts at 3n. Arguments 2, 3 and 4
  // answer 10009.
  host_.measureBeatTickAsked.insert(host_.measureBeatTickAsked.end(), {measure, beat, tick});
  return 10000 + measure + beat + tick;
}

HRESULT KitTime::GetEntry(int32_t index, int32_t* first, int32_t* second) {
  if (host_.timeOutFails) return E_FAIL;
  *first = 12000 + index;
  *second = 12001 + index;
  return S_OK;
}

// Hands out the host's single alert object with one more reference, which the caller must release
// before CountsAtStart holds again.
HRESULT KitServices::CreateObject(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsIid(iid, pontavo::kIidHostAlert) || !host_.offer.alert) return E_NOINTERFACE;
  host_.alert_.AddRef();
  *out = static_cast<pontavo::IHostAlert*>(&host_.alert_);
  return S_OK;
}

HRESULT KitAlert::ShowAlert(const char* text, const char*, int32_t, int32_t) {
  // Null is logged as an empty string, because a std::string must not be built from a null
  // pointer.
  host_.alerts.push_back(text ? text : "");
  return S_OK;
}

}  // namespace qvtest
