#pragma once
// One MIDI module of the host wrapping one instance of a registered MFX
// filter: it plays the MFX host towards the filter, converting the host's
// events, spans and transport into filter calls and the filter's output
// back, and passes the filter's editor and state to the host.
#include <objbase.h>
#include <ocidl.h>

#include "editor_template.h"
#include "event_translator.h"
#include "filter_record.h"
#include "mfx_interfaces.h"
#include "midi_module_base.h"
#include "pending_event_list.h"
#include "pending_host_events.h"

namespace pontavo {

class FilterHostContext;
class PackedEventQueue;

class MfxFilterModule : public MidiModuleBase, public IModuleState {
 public:
  MfxFilterModule(const FilterRecord* record, mfx::IMfxEventFilter* filter);
  ~MfxFilterModule() override;

  HRESULT QueryModuleInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return QueryModuleInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return MidiModuleBase::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return MidiModuleBase::Release(); }

  HRESULT STDMETHODCALLTYPE Open(IUnknown* hostContext) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE ReceiveEvent(HostEvent event) override;
  HRESULT STDMETHODCALLTYPE ProcessSpan(int32_t from, int32_t to, int32_t flag) override;
  HRESULT STDMETHODCALLTYPE RestartAt(int32_t time) override;
  HRESULT STDMETHODCALLTYPE RestartRange(int32_t time, int32_t length) override;
  HRESULT STDMETHODCALLTYPE TransportStop(int32_t time) override;
  HRESULT STDMETHODCALLTYPE TransportStart(int32_t time) override;

  int32_t STDMETHODCALLTYPE GetTemplate(const char* name, char* nameBuffer, char* textBuffer,
                                        int32_t* length) override;
  int32_t STDMETHODCALLTYPE CreateView(const char* name, const int32_t* rectangle, IHostView** out) override;

  int32_t STDMETHODCALLTYPE GetStateClassId(uint8_t* out16) override;
  int32_t STDMETHODCALLTYPE LoadState(const uint8_t* bytes, int32_t size) override;
  int32_t STDMETHODCALLTYPE SaveState(uint8_t* buffer, int32_t* size) override;

 private:
  enum class Transport { Loop, Stop, Start };
  HRESULT RunTransport(Transport call, int32_t time, int32_t to);
  void PassLiveOutput(mfx::IMfxDataQueue* output, bool markBoth);
  void Emit(PackedEventQueue& queue);
  void BuildEditorTemplate();
  int32_t MeasureState(int32_t* size);

  const FilterRecord* record_;
  mfx::IMfxEventFilter* filter_;
  ISpecifyPropertyPages* pageSpecifier_ = nullptr;
  IPersistStream* persistStream_ = nullptr;
  char editorTemplate_[kEditorTemplateSize] = "";
  PendingHostEvents pendingHost_;  // outlives the pending copies released through it
  PendingEventList pending_;
  EventTranslator translator_;
  FilterHostContext* context_ = nullptr;  // not owned: its reference went to the filter
  int32_t reportedStateSize_ = 0;         // what the last size query told the host
};

// The module of one filter, with one reference, or none; `creation` (when
// given) gets the result of creating the filter.
IMidiModule* createMfxFilterModule(const FilterRecord* record, HRESULT* creation = nullptr);

}  // namespace pontavo
