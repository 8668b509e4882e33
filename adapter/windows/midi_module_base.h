#pragma once
// What any MIDI module of the host holds: the host connection from Open to
// Close, the interface tables with their one count, and the name list,
// which this adapter never fills.
#include <objbase.h>

#include "host_interfaces.h"

namespace pontavo {

class MidiModuleBase : public IMidiModule, public IModuleNameList, public IViewTemplates, public IViewFactory {
 public:
  MidiModuleBase() = default;
  virtual ~MidiModuleBase();
  MidiModuleBase(const MidiModuleBase&) = delete;
  MidiModuleBase& operator=(const MidiModuleBase&) = delete;

  IMidiModule* GetMidiModule() { return this; }
  IUnknown* GetHostContext() { return hostContext_; }
  IUnknown* GetHostExtra() { return hostExtra_; }
  virtual HRESULT QueryModuleInterface(REFIID iid, void** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return QueryModuleInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetFlags(int32_t* record) override;
  HRESULT STDMETHODCALLTYPE SetHostValue(int32_t value) override;

  int32_t STDMETHODCALLTYPE FindName(const char* name, int32_t* identifier) override;
  int32_t STDMETHODCALLTYPE NameSlot4(int32_t, int32_t) override { return 1; }
  int32_t STDMETHODCALLTYPE GetNameCount() override { return 0; }
  int32_t STDMETHODCALLTYPE GetNameAt(int32_t, char*) override { return 1; }
  int32_t STDMETHODCALLTYPE GetIdentifierAt(int32_t index, int32_t* identifier) override;

  HRESULT STDMETHODCALLTYPE GetNameList(int32_t unused, void** out) override;
  int32_t STDMETHODCALLTYPE TemplateSlot5(int32_t, int32_t, int32_t) override { return 1; }
  int32_t STDMETHODCALLTYPE ViewFactorySlot4(int32_t) override { return 1; }

 protected:
  // The base part of Open: E_INVALIDARG without a host context.
  HRESULT HoldHost(IUnknown* hostContext);
  // The base part of Close.
  void DropHost();

  IUnknown* hostContext_ = nullptr;
  IUnknown* hostExtra_ = nullptr;
  IHostEvents* hostEvents_ = nullptr;
  IHostEventsExt* hostEventsExt_ = nullptr;
  int32_t hasPropertyPages_ = 0;
  int32_t hostValue_ = 0;
  int32_t refCount_ = 1;
};

}  // namespace pontavo
