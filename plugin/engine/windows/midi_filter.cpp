#include "midi_filter.h"

#include "class_ids.h"
#include "error_code.h"
#include "error_message.h"
#include "event_buffer.h"
#include "filter_defaults.h"
#include "live_filters.h"
#include "module_objects.h"
#include "module_paths.h"

namespace qv {

CMFCMidiFilter::CMFCMidiFilter() : state(FreshFilterState()), styleInitialValues(DefaultInitialValues()) {
  AddModuleObject();
  AddLiveFilter(this);
  InitializeCriticalSection(&stateLock);
  for (uint32_t& unused : notInStyle) unused = 1;
  InitFilterState();
}

CMFCMidiFilter::~CMFCMidiFilter() {
  FreeEventBuffer(events);
  DeleteCriticalSection(&stateLock);
  RemoveLiveFilter(this);
  RemoveModuleObject();
}

HRESULT CMFCMidiFilter::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, mfx::IID_IMfxEventFilter))
    *out = static_cast<mfx::IMfxEventFilter*>(this);
  else if (IsEqualIID(iid, IID_IPersistStream))
    *out = static_cast<IPersistStream*>(this);
  else if (IsEqualIID(iid, IID_ISpecifyPropertyPages))
    *out = static_cast<ISpecifyPropertyPages*>(this);
  else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG CMFCMidiFilter::AddRef() { return ++refCount_; }

ULONG CMFCMidiFilter::Release() {
  const ULONG left = --refCount_;
  if (left == 0) delete this;
  return left;
}

HRESULT CMFCMidiFilter::Connect(IUnknown* context) {
  if (!context) return E_FAIL;
  mfx::IMfxTimeConverter* time = nullptr;
  mfx::IMfxMeterMap* meters = nullptr;
  if (FAILED(context->QueryInterface(mfx::IID_IMfxTimeConverter, reinterpret_cast<void**>(&time)))) time = nullptr;
  if (FAILED(context->QueryInterface(mfx::IID_IMfxMeterMap, reinterpret_cast<void**>(&meters)))) meters = nullptr;
  // The reference that came with the context is ours: the host keeps none.
  context->Release();
  if (!time || !meters) {
    if (time) time->Release();
    if (meters) meters->Release();
    return E_FAIL;
  }
  HoldHostInterfaces(time, meters);
  if (!InitFilterState()) {
    // A refused connection holds nothing of the host.
    ReleaseHostInterfaces();
    LastErrorCode = ErrorRulesNotFound;
    ShowErrorMessage();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CMFCMidiFilter::Disconnect() {
  ReleaseHostInterfaces();
  ReleaseFilterState();
  return S_OK;
}

void CMFCMidiFilter::HoldHostInterfaces(mfx::IMfxTimeConverter* time, mfx::IMfxMeterMap* meters) {
  LockState();
  mfx::IMfxTimeConverter* heldTime = timeConverter;
  mfx::IMfxMeterMap* heldMeters = meterMap;
  timeConverter = time;
  meterMap = meters;
  UnlockState();
  // Outside the lock: the host's release may call back or wait for its own.
  if (heldTime) heldTime->Release();
  if (heldMeters) heldMeters->Release();
}

void CMFCMidiFilter::LockState() { EnterCriticalSection(&stateLock); }

void CMFCMidiFilter::UnlockState() { LeaveCriticalSection(&stateLock); }

void CMFCMidiFilter::EmptyRuleSlots() {
  for (RuleSlot& slot : ruleSlots) slot.Empty();
}

int CMFCMidiFilter::InitFilterState() {
  stateLoaded = 0;
  LockState();
  EmptyRuleSlots();
  UnlockState();
  if (!ModuleDirectory[0]) return 0;
  SetCurrentDirectoryA(ModuleDirectory);
  int found = 0;
  for (uint16_t rule = 0; rule < kRuleSlotCount; ++rule) {
    char path[kModulePathSize];
    if (!BuildRulePath(rule, path)) continue;
    HANDLE file = CreateFileA(path, 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    CloseHandle(file);
    ++found;
  }
  if (found == 0) return 0;
  LockState();
  DropEventList();
  UnlockState();
  return 1;
}

void CMFCMidiFilter::ReleaseFilterState() {
  LockState();
  bypass = 1;
  EmptyRuleSlots();
  DropEventList();
  UnlockState();
}

void CMFCMidiFilter::DropEventList() {
  FreeEventBuffer(events);
  eventsUsed = 0;
  eventsCapacity = 0;
  ++listReleases_;
}

EventList CMFCMidiFilter::TakeEventList() {
  EventList list;
  LockState();
  list.handle = events;
  list.capacity = eventsCapacity;
  list.used = eventsUsed;
  list.takenAtRelease = listReleases_;
  events = nullptr;
  eventsCapacity = 0;
  eventsUsed = 0;
  UnlockState();
  return list;
}

void CMFCMidiFilter::ReturnEventList(EventList& list) {
  LockState();
  if (list.takenAtRelease == listReleases_) {
    // Another call on another thread may have returned its list first.
    FreeEventBuffer(events);
    events = list.handle;
    eventsCapacity = list.capacity;
    eventsUsed = list.used;
  } else {
    FreeEventBuffer(list.handle);
  }
  list = EventList();
  UnlockState();
}

void CMFCMidiFilter::ReadHostTimeBase() {
  LockState();
  mfx::IMfxTimeConverter* time = timeConverter;
  mfx::IMfxMeterMap* meters = meterMap;
  if (time) time->AddRef();
  if (meters) meters->AddRef();
  UnlockState();

  if (time) ticksPerQuarter = uint16_t(time->GetTicksPerQuarterNote());
  if (meters && meters->GetMeterCount() != 0) {
    int32_t at = 0, beatsPerBar = 0, beatCode = 0;
    if (SUCCEEDED(meters->GetMeterAt(0, &at, &beatsPerBar, &beatCode)))
      meter = uint16_t((uint32_t(beatCode) << 8) | uint32_t(beatsPerBar));
  }
  if (time) time->Release();
  if (meters) meters->Release();
}

HWND CMFCMidiFilter::OpenPageWindow() {
  LockState();
  const PageLink* page = openPage.load();
  const HWND window = page ? page->pageWindow() : nullptr;
  UnlockState();
  return window;
}

RuleSlotTable CMFCMidiFilter::SnapshotRuleSlots() {
  LockState();
  RuleSlotTable slots = ruleSlots;
  UnlockState();
  return slots;
}

HRESULT CMFCMidiFilter::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!pages->pElems) return E_OUTOFMEMORY;
  pages->pElems[0] = CLSID_MidiFilterPropPage;
  pages->cElems = 1;
  return S_OK;
}

}  // namespace qv
