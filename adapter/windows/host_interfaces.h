#pragma once
// The host plug-in architecture's interfaces, both the host's side that the
// adapter calls and the module side that it implements, declared from their
// slot orders. Tables carry no virtual destructor (GCC would give it two
// slots); every slot is __stdcall; the host's events are opaque 32-bit
// handles. Placeholder slots keep the numbering of slots the adapter never calls.
#include <objbase.h>

#include <cstddef>
#include <cstdint>

#include "class_id.h"
#include "host_event.h"

namespace pontavo {

// ---- Host side ----

struct IHostEvents : public IUnknown {
  virtual HostEvent STDMETHODCALLTYPE NewEvent(int32_t status, int32_t data1, int32_t data2, int32_t duration) = 0;
  virtual HostEvent STDMETHODCALLTYPE NewSysexEvent(const uint8_t* bytes, int32_t length) = 0;
  virtual HostEvent STDMETHODCALLTYPE CopyEvent(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE ReleaseEvent(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE EmitEvent(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE PassEvent(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE SetTime(HostEvent event, int32_t time) = 0;
  virtual int32_t STDMETHODCALLTYPE GetTime(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE SetMarkA(HostEvent event, int32_t value) = 0;  // slot 11
  virtual int32_t STDMETHODCALLTYPE GetDuration(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE SetMarkB(HostEvent event, int32_t value) = 0;  // slot 13
  virtual uint8_t STDMETHODCALLTYPE IsLive(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE SetChannel(HostEvent event, int32_t channel) = 0;
  virtual int32_t STDMETHODCALLTYPE GetChannel(HostEvent event) = 0;
  virtual int32_t STDMETHODCALLTYPE GetStatus(HostEvent event) = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder18() = 0;
  virtual int32_t STDMETHODCALLTYPE GetData1(HostEvent event) = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder20() = 0;
  virtual int32_t STDMETHODCALLTYPE GetData2(HostEvent event) = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder22() = 0;
  virtual int32_t STDMETHODCALLTYPE GetReleaseVelocity(HostEvent event) = 0;
  virtual void STDMETHODCALLTYPE SetReleaseVelocity(HostEvent event, int32_t velocity) = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder26() = 0;
  virtual HRESULT STDMETHODCALLTYPE Placeholder27() = 0;
  virtual int32_t STDMETHODCALLTYPE GetHostValue() = 0;  // slot 28, handed on unread
  virtual HRESULT STDMETHODCALLTYPE Placeholder29() = 0;
  // Word 20 beats per bar; word 21 shifted right by one the beat code.
  virtual HRESULT STDMETHODCALLTYPE GetMeter(int32_t which, int16_t* words22) = 0;
  virtual void STDMETHODCALLTYPE Start(int32_t value) = 0;  // slot 31, called with 1 at Open
};

struct IHostEventsExt : public IHostEvents {
  virtual void STDMETHODCALLTYPE EmitNow(HostEvent event) = 0;
  virtual int32_t STDMETHODCALLTYPE GetSysexLength(HostEvent event) = 0;
  virtual const uint8_t* STDMETHODCALLTYPE GetSysexBytes(HostEvent event) = 0;
};

// Slots 4 to 8 pass the filter's time-converter calls through unread.
struct IHostTime : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE GetTicksPerQuarterNote() = 0;
  virtual int32_t STDMETHODCALLTYPE TimeSlot4(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE TimeSlot5(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE TimeSlot6() = 0;
  virtual HRESULT STDMETHODCALLTYPE TimeSlot7(int32_t value, int32_t* first, int32_t* second) = 0;
  virtual int32_t STDMETHODCALLTYPE TimeSlot8(int32_t value) = 0;
  // Measure and beat counted from 0.
  virtual HRESULT STDMETHODCALLTYPE TimeToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat,
                                                          int32_t* tick) = 0;
  virtual int32_t STDMETHODCALLTYPE MeasureBeatTickToTime(int32_t measure, int32_t beat, int32_t tick) = 0;
  virtual int32_t STDMETHODCALLTYPE GetEntryCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEntry(int32_t index, int32_t* first, int32_t* second) = 0;
  virtual int32_t STDMETHODCALLTYPE ValueAt(int32_t time) = 0;
};

struct IHostServices : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateObject(REFIID iid, void** out) = 0;
};

struct IHostAlert : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowAlert(const char* text, const char* button, int32_t a, int32_t b) = 0;
};

// ---- Module side ----

struct ModuleClassInfo {
  uint8_t classId[16];
  int32_t cardinality;
  char category[32];
  char name[64];
};
static_assert(sizeof(ModuleClassInfo) == 116, "ModuleClassInfo is 116 bytes");
static_assert(offsetof(ModuleClassInfo, cardinality) == 16 && offsetof(ModuleClassInfo, category) == 20 &&
                  offsetof(ModuleClassInfo, name) == 52,
              "ModuleClassInfo fields");

struct ModuleFactoryInfo {
  char vendor[64];
  char text2[256];
  char text3[128];
  int32_t flags;
};
static_assert(sizeof(ModuleFactoryInfo) == 452, "ModuleFactoryInfo is 452 bytes");
static_assert(offsetof(ModuleFactoryInfo, text2) == 64 && offsetof(ModuleFactoryInfo, text3) == 320 &&
                  offsetof(ModuleFactoryInfo, flags) == 448,
              "ModuleFactoryInfo fields");

struct IModuleFactory : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryVendorInfo(ModuleFactoryInfo* out) = 0;
  virtual int32_t STDMETHODCALLTYPE GetModuleClassCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryModuleClass(int32_t index, ModuleClassInfo* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateModule(REFCLSID classId, REFIID iid, void** out) = 0;
};

struct IMidiModule : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Open(IUnknown* hostContext) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlags(int32_t* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHostValue(int32_t value) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReceiveEvent(HostEvent event) = 0;
  virtual HRESULT STDMETHODCALLTYPE ProcessSpan(int32_t from, int32_t to, int32_t flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestartAt(int32_t time) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestartRange(int32_t time, int32_t length) = 0;
  virtual HRESULT STDMETHODCALLTYPE TransportStop(int32_t time) = 0;
  virtual HRESULT STDMETHODCALLTYPE TransportStart(int32_t time) = 0;
};

// Results of the name, template, view and state slots: 0 done, 1 not.
struct IModuleNameList : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE FindName(const char* name, int32_t* identifier) = 0;
  virtual int32_t STDMETHODCALLTYPE NameSlot4(int32_t a, int32_t b) = 0;
  virtual int32_t STDMETHODCALLTYPE GetNameCount() = 0;
  virtual int32_t STDMETHODCALLTYPE GetNameAt(int32_t index, char* buffer) = 0;
  virtual int32_t STDMETHODCALLTYPE GetIdentifierAt(int32_t index, int32_t* identifier) = 0;
};

struct IViewTemplates : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetNameList(int32_t unused, void** out) = 0;
  virtual int32_t STDMETHODCALLTYPE GetTemplate(const char* name, char* nameBuffer, char* textBuffer,
                                                int32_t* length) = 0;
  virtual int32_t STDMETHODCALLTYPE TemplateSlot5(int32_t a, int32_t b, int32_t c) = 0;
};

struct IHostView : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AttachToParent(HWND parent) = 0;
  virtual HRESULT STDMETHODCALLTYPE DetachFromParent() = 0;
  virtual int32_t STDMETHODCALLTYPE ViewSlot5() = 0;
  virtual int32_t STDMETHODCALLTYPE ViewSlot6(int32_t a) = 0;
  virtual int32_t STDMETHODCALLTYPE ViewSlot7(int32_t a, int32_t b, int32_t c) = 0;
  virtual HRESULT STDMETHODCALLTYPE ViewSlot8(int32_t a) = 0;
};

struct IViewFactory : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE CreateView(const char* name, const int32_t* rectangle, IHostView** out) = 0;
  virtual int32_t STDMETHODCALLTYPE ViewFactorySlot4(int32_t a) = 0;
};

struct IModuleState : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE GetStateClassId(uint8_t* out16) = 0;
  virtual int32_t STDMETHODCALLTYPE LoadState(const uint8_t* bytes, int32_t size) = 0;
  virtual int32_t STDMETHODCALLTYPE SaveState(uint8_t* buffer, int32_t* size) = 0;
};

// The host's identifiers as the platform's interface identifiers.
inline const IID& AsIid(const ClassId& id) { return *reinterpret_cast<const IID*>(id.bytes()); }
inline bool IsIid(REFIID iid, const ClassId& id) { return id.Is(&iid); }

}  // namespace pontavo
