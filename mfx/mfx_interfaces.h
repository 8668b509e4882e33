/*
 * Declares the COM tables through which an event filter and its host talk to each other. Connect
 * gives the filter a context as a plain IUnknown, from which services such as time and meter are
 * obtained with QueryInterface; the On methods then work on queues of events or data items.
 * IUnknown fills slots 0 to 2, so the first method of each struct is slot 3, and the digit in a
 * name such as HostTimeSlot6 is its slot. Moving, inserting or removing a method makes a caller
 * built against the old table reach the wrong function.
 */
#pragma once
// The MFX filter/host interface family, declared from its published
// identifiers and slot orders. Tables carry no virtual destructor: GCC would
// give it two slots and shift every slot after it.
#include <objbase.h>

#include <cstdint>

#include "mfx_event.h"

namespace mfx {

// As inline constexpr variables these have one definition across the program, so each source can
// include the header without a separate file of definitions.
inline constexpr IID IID_IMfxEventFilter = {0x8D7FDE01, 0x1B1B, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxEventQueue = {0xFF76F7C2, 0xF166, 0x11D1, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
// A second identifier a host's event queue answers with the same table.
inline constexpr IID IID_IMfxEventQueue2 = {0xC51273A1, 0xF0EA, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxDataQueue = {0x7A37A621, 0x1B1B, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxBufferFactory = {0xC779B641, 0xEDE2, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxTimeConverter = {0xFF76F7C3, 0xF166, 0x11D1, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxMeterMap = {0xFF76F7C4, 0xF166, 0x11D1, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
// The last two bytes are not uniform across the series: this one, the bank set and the name list
// end in 0x0B, 0x97, the others of the series in 0x0D, 0xAF. QueryInterface compares all 16 bytes,
// so evening them out would make the lookup fail.
inline constexpr IID IID_IMfxTimedValueMap = {0xA489E601, 0x0247, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0B, 0x97}};
inline constexpr IID IID_IMfxInstrumentNames = {0x6BFCA001, 0x043D, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
inline constexpr IID IID_IMfxNameBankSet = {0x24385AC1, 0x02A8, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0B, 0x97}};
inline constexpr IID IID_IMfxNameList = {0x857F3281, 0x02A9, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0B, 0x97}};
inline constexpr IID IID_IMfxHostQuery = {0xF5C46121, 0x3C4A, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
// Immediate output has no published identifier of the series; these two are
// ours, fixed once, shared by filter and host.
inline constexpr IID IID_IMfxDirectOutput = {0x5E0B7A31, 0x92C4, 0x4D1F, {0x8A, 0x36, 0x1C, 0x7E, 0x4B, 0x90, 0xD2, 0x51}};
inline constexpr IID IID_IMfxDirectOutputClient = {0x5E0B7A32, 0x92C4, 0x4D1F, {0x8A, 0x36, 0x1C, 0x7E, 0x4B, 0x90, 0xD2, 0x51}};

// Buffers are named by handle rather than by address. Resize takes the old handle and returns one
// through out, so a caller continues with the returned handle and does not assume that it equals
// the old one.
struct IMfxBufferFactory : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Create(int32_t size, MfxBufferHandle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Resize(MfxBufferHandle old, int32_t size, MfxBufferHandle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPointer(MfxBufferHandle buffer, void** data, int32_t* size) = 0;
};

// Add is slot 3, GetCount 4, GetAt 5 and GetBufferFactory 6. GetAt fills an event supplied by the
// caller, so reading a queue means taking the count and then asking for indexes 0 to count - 1.
struct IMfxEventQueue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Add(const MfxEvent* event) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAt(int32_t index, MfxEvent* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBufferFactory(IMfxBufferFactory** out) = 0;
};

// The first three methods sit in the same slots as those of the event queue, but they take the
// smaller MfxDataItem and there is no slot 6. A pointer to one kind of queue must not be cast to
// the other.
struct IMfxDataQueue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Add(const MfxDataItem* item) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAt(int32_t index, MfxDataItem* out) = 0;
};

struct IMfxEventFilter : public IUnknown {
  // The context arrives untyped, so a filter has to ask for each service and cope with
  // E_NOINTERFACE. Under COM rules a filter that keeps the context beyond this call holds its own
  // reference.
  virtual HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) = 0;
  virtual HRESULT STDMETHODCALLTYPE Disconnect() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStart(int32_t time, IMfxEventQueue* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLoop(int32_t from, int32_t to, IMfxEventQueue* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStop(int32_t time, IMfxEventQueue* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnEvents(int32_t from, int32_t to, IMfxEventQueue* in, IMfxEventQueue* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnInput(IMfxDataQueue* in, IMfxDataQueue* out) = 0;
};

// The slots without a name in the contract are forwarded by a host to its
// own time service; their meanings are the host's.
struct IMfxTimeConverter : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE HostTimeSlot3(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE HostTimeSlot4(int32_t value) = 0;
  // This is slot 5, between the unnamed ones, which must stay declared to keep it there. The value
  // is returned directly, so there is no HRESULT to report a failure.
  virtual int32_t STDMETHODCALLTYPE GetTicksPerQuarterNote() = 0;
  virtual int32_t STDMETHODCALLTYPE HostTimeSlot6(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE HostTimeSlot7() = 0;
  virtual HRESULT STDMETHODCALLTYPE HostTimeSlot8(int32_t value, int32_t* first, int32_t* second) = 0;
};

struct IMfxMeterMap : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TicksToMeasureBeatTick(int32_t time, int32_t* measure, int32_t* beat,
                                                            int32_t* tick) = 0;
  virtual int32_t STDMETHODCALLTYPE MeasureBeatTickToTicks(int32_t measure, int32_t beat, int32_t tick) = 0;
  virtual int32_t STDMETHODCALLTYPE HostMeterSlot5(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE GetMeterCount() = 0;
  // GetMeterCount bounds the index. This call has an HRESULT, so the caller can tell a failure
  // from a meter, which the methods returning a plain int32_t cannot express.
  virtual HRESULT STDMETHODCALLTYPE GetMeterAt(int32_t index, int32_t* time, int32_t* beatsPerBar,
                                                int32_t* beatCode) = 0;
};

struct IMfxTimedValueMap : public IUnknown {
  virtual int32_t STDMETHODCALLTYPE HostValueSlot3(int32_t value) = 0;
  virtual int32_t STDMETHODCALLTYPE HostValueSlot4() = 0;
  virtual HRESULT STDMETHODCALLTYPE HostValueSlot5(int32_t index, int32_t* first, int32_t* second) = 0;
};

struct IMfxNameList : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, int32_t length) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(int32_t index, char* buffer, int32_t length) = 0;
};

struct IMfxNameBankSet : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(int32_t* count) = 0;
  // By COM convention an interface returned through out carries a reference that the caller
  // releases.
  virtual HRESULT STDMETHODCALLTYPE GetNameList(int32_t index, IMfxNameList** out) = 0;
};

struct IMfxInstrumentNames : public IUnknown {
  // The kinds stand in the order 0, 2, 1, at slots 3, 4 and 5. Sorting them by number would swap
  // the last two tables for a caller that goes by slot.
  virtual HRESULT STDMETHODCALLTYPE GetNameBankSetKind0(IMfxNameBankSet** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNameBankSetKind2(IMfxNameBankSet** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNameBankSetKind1(IMfxNameBankSet** out) = 0;
};

struct IMfxHostQuery : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetHostValue(int32_t* value) = 0;
  virtual int32_t STDMETHODCALLTYPE HostQuerySlot4() = 0;
  virtual int32_t STDMETHODCALLTYPE HostQuerySlot5() = 0;
};

struct IMfxDirectOutput : public IUnknown {
  // The first argument still has to be passed although it is named unused, since it is part of the
  // call's signature on both sides.
  virtual HRESULT STDMETHODCALLTYPE SendNow(int32_t unused, const MfxEvent* event) = 0;
};

struct IMfxDirectOutputClient : public IUnknown {
  // An implementation that stores output after returning needs its own AddRef, as with any COM
  // interface passed in.
  virtual HRESULT STDMETHODCALLTYPE SetDirectOutput(IMfxDirectOutput* output) = 0;
};

}  // namespace mfx
