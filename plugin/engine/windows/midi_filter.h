#pragma once
// The MFX filter object. It answers the host, persists its settings and
// holds what the event pipeline, the style reader and the property page work
// on; the page edits the public fields in place.
#include <windows.h>
#include <ocidl.h>

#include <atomic>
#include <cstdint>

#include "event_list.h"
#include "feature_amounts.h"
#include "filter_state.h"
#include "initial_values.h"
#include "mfx_interfaces.h"
#include "page_link.h"
#include "rule_slot.h"

namespace qv {

class CMFCMidiFilter final : public mfx::IMfxEventFilter, public IPersistStream, public ISpecifyPropertyPages {
 public:
  // Counted among the module's live objects; bypassed, not connected, with
  // the settings of a fresh filter.
  CMFCMidiFilter();
  CMFCMidiFilter(const CMFCMidiFilter&) = delete;
  CMFCMidiFilter& operator=(const CMFCMidiFilter&) = delete;

  // IUnknown, shared by the three tables.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IMfxEventFilter
  HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) override;
  HRESULT STDMETHODCALLTYPE Disconnect() override;
  HRESULT STDMETHODCALLTYPE OnStart(int32_t time, mfx::IMfxEventQueue* out) override;
  HRESULT STDMETHODCALLTYPE OnLoop(int32_t from, int32_t to, mfx::IMfxEventQueue* out) override;
  HRESULT STDMETHODCALLTYPE OnStop(int32_t time, mfx::IMfxEventQueue* out) override;
  HRESULT STDMETHODCALLTYPE OnEvents(int32_t from, int32_t to, mfx::IMfxEventQueue* in,
                                     mfx::IMfxEventQueue* out) override;
  HRESULT STDMETHODCALLTYPE OnInput(mfx::IMfxDataQueue* in, mfx::IMfxDataQueue* out) override;

  // IPersist, IPersistStream
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;

  // ISpecifyPropertyPages
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

  // stateLock keeps the style reader, ReleaseFilterState, the slot snapshot
  // of a processing call and its hand-over of the event list and the host
  // interfaces apart.
  void LockState();
  void UnlockState();

  // Empties the rule slots and looks for the rule modules K0 to K63 in the
  // module folder: 1 when at least one exists (the event list is then
  // freed), else 0. The user's amounts, start values and switches stay.
  int InitFilterState();

  // Bypass, empty the slots and free the event list, under stateLock.
  void ReleaseFilterState();

  // The host's ticks per quarter note and first meter, where the host gives
  // them; a meter the host fails to report leaves meter as it was. The host
  // interfaces are held for the reading, so that a Disconnect on another
  // thread cannot release them under it.
  void ReadHostTimeBase();

  // A processing call takes the previous call's list out of the filter,
  // builds and processes its own, and returns it at the end: kept for the
  // next call, or freed when the filter let go of its list meanwhile
  // (Disconnect, a reset). Both only briefly take stateLock.
  EventList TakeEventList();
  void ReturnEventList(EventList& list);

  // The open page's window, or none. Asked under stateLock, under which
  // the page sets and clears openPage, so that no caller reaches a page
  // that is going away.
  HWND OpenPageWindow();

  // A copy of the rule slots for one processing call, taken under
  // stateLock: its parameter blocks stay alive while another thread reads a
  // new style into the slots or empties them.
  RuleSlotTable SnapshotRuleSlots();

  CRITICAL_SECTION stateLock;
  uint32_t dirty = 0;  // 1 = changed since the last Save or Load
  mfx::IMfxTimeConverter* timeConverter = nullptr;
  mfx::IMfxMeterMap* meterMap = nullptr;
  uint8_t inputPort = 0;      // port of the last input note; every output event gets it
  uint8_t markerChannel = 0;  // channel of the last input marker controller
  RuleSlotTable ruleSlots;
  FilterState state;  // the persisted settings: style names, amounts, start values, mutes, axes
  InitialValues styleInitialValues;
  uint32_t notInStyle[kFeatureCount];  // by FeatureId: 1 = the style does not use it
  HGLOBAL events = nullptr;            // the last call's event list; none while a call works on its own
  int32_t eventsUsed = 0;              // bytes, end record included
  int32_t eventsCapacity = 0;          // bytes
  uint16_t meter = 0x0204;             // low byte beats per bar, high byte log2 of the beat's note value
  uint16_t reserved = 0;
  uint16_t ticksPerQuarter = 120;
  uint32_t stateLoaded = 0;  // 1 once Load has read a saved state
  uint32_t bypass = 1;       // 1 = every processing call passes its input through
  std::atomic<PageLink*> openPage{nullptr};  // set and cleared by the page under stateLock; not counted

 private:
  ~CMFCMidiFilter();  // only the last Release destroys
  void EmptyRuleSlots();
  // Frees the event list; under stateLock.
  void DropEventList();
  // Holds the given host interfaces in place of the present ones, which are
  // released.
  void HoldHostInterfaces(mfx::IMfxTimeConverter* time, mfx::IMfxMeterMap* meters);
  void ReleaseHostInterfaces() { HoldHostInterfaces(nullptr, nullptr); }

  std::atomic<ULONG> refCount_{1};
  uint32_t listReleases_ = 0;  // lists let go of by DropEventList; under stateLock
};

// Writes the filter's saved state to "qvm20.sta" in the module folder,
// replacing an earlier file. Failures are silent.
void WriteStateFile(const CMFCMidiFilter& filter);

}  // namespace qv
