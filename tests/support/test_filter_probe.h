#pragma once
// The test MFX filter mfx_test_filter.dll: its class and the probe through
// which a test asks it to call every slot of the host context it was
// connected to, from its own module, and to report the answers.
#include <objbase.h>

#include <cstdint>

#include "mfx_interfaces.h"

namespace qvtest {

inline constexpr CLSID CLSID_TestMfxFilter = {0x4B519807, 0x53A0, 0x40D5, {0xBC, 0x45, 0x23, 0x8F, 0x8B, 0x86, 0xAE, 0x08}};
inline constexpr IID IID_ITestFilterProbe = {0xE316B404, 0x56F4, 0x4327, {0x9D, 0x6A, 0xF8, 0x50, 0x37, 0x10, 0x3B, 0x80}};

struct ProbeArgs {
  int32_t value;          // the argument of every one-argument slot
  int32_t meterIndex;     // GetMeterAt's index
  int32_t nameIndex;      // the entry asked of each name list
  int32_t nameLength;     // the buffer length offered for titles and names (at most 16)
  mfx::MfxEvent sendNow;  // handed to IMfxDirectOutput::SendNow when the context answers it
};

// Results are HRESULTs or the slots' own int32 answers; -77 marks an out
// value the slot did not write.
struct NameKindReport {
  HRESULT bankResult;
  int32_t bankMade;
  int32_t bankCount;
  HRESULT listResult;
  int32_t listMade;
  int32_t listCount;
  char title[16];
  char name[16];
};

struct ContextReport {
  // IMfxTimeConverter
  HRESULT timeQuery;
  int32_t timeSlot3, timeSlot4, ticksPerQuarter, timeSlot6, timeSlot7;
  HRESULT timeSlot8;
  int32_t timeSlot8First, timeSlot8Second;
  // IMfxMeterMap
  HRESULT meterQuery;
  HRESULT toMeasureBeatTick;
  int32_t measure, beat, tick;
  int32_t fromMeasureBeatTick;  // asked for (1, 1, 0)
  int32_t meterSlot5, meterCount;
  HRESULT meterAt;
  int32_t meterTime, beatsPerBar, beatCode;
  HRESULT meterAtWithoutOuts;
  // IMfxTimedValueMap
  HRESULT valueQuery;
  int32_t valueSlot3, valueSlot4;
  HRESULT valueSlot5;
  int32_t valueFirst, valueSecond;
  // IMfxInstrumentNames, slots 3, 4 and 5
  HRESULT namesQuery;
  NameKindReport names[3];
  // IMfxHostQuery
  HRESULT hostQueryQuery;
  HRESULT hostQuerySlot3;
  int32_t hostQueryValue, hostQuerySlot4, hostQuerySlot5;
  // IMfxDirectOutput
  HRESULT directOutputQuery;
  HRESULT sendNow;
  // Identifiers a context refuses, with whether the out-pointer came back null.
  HRESULT eventQueueQuery, eventQueue2Query, dataQueueQuery, bufferFactoryQuery;
  int32_t refusedOutsNull;
};

struct ITestFilterProbe : public IUnknown {
  // E_UNEXPECTED when the filter is not connected.
  virtual HRESULT STDMETHODCALLTYPE CallEveryContextSlot(const ProbeArgs* args, ContextReport* out) = 0;
};

}  // namespace qvtest
