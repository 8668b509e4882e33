#include "instrument_names.h"

#include <new>

#include "com_object.h"
#include "instrument_name_text.h"

namespace pontavo {

HRESULT InstrumentNameBank::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxNameBankSet*>(this), iid, out, {mfx::IID_IMfxNameBankSet});
}

ULONG InstrumentNameBank::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT InstrumentNameBank::GetCount(int32_t* count) {
  if (count) *count = 1;
  return S_OK;
}

HRESULT InstrumentNameBank::GetNameList(int32_t, mfx::IMfxNameList** out) {
  if (out) *out = new (std::nothrow) InstrumentNameList(kind_);
  return S_OK;
}

HRESULT InstrumentNameList::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<mfx::IMfxNameList*>(this), iid, out, {mfx::IID_IMfxNameList});
}

ULONG InstrumentNameList::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT InstrumentNameList::GetTitle(char* buffer, int32_t length) {
  CopyTruncated(InstrumentNameTitle(), buffer, length);
  return S_OK;
}

HRESULT InstrumentNameList::GetCount(int32_t* count) {
  if (count) *count = 128;
  return S_OK;
}

HRESULT InstrumentNameList::GetName(int32_t index, char* buffer, int32_t length) {
  FormatInstrumentName(kind_, index, buffer, length);
  return S_OK;
}

}  // namespace pontavo
