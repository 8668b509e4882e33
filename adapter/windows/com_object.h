#pragma once
// What the adapter's small COM objects share: the answer to a query for
// their own identifiers, and the release of a plain count that destroys the
// object at 0 or below.
#include <objbase.h>

#include <cstdint>
#include <initializer_list>

namespace pontavo {

template <typename Itf>
HRESULT AnswerOwnInterface(Itf* self, REFIID iid, void** out, std::initializer_list<IID> own) {
  if (!out) return E_POINTER;
  bool answers = iid == IID_IUnknown;
  for (const IID& id : own) answers = answers || iid == id;
  if (!answers) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  self->AddRef();
  *out = self;
  return S_OK;
}

template <typename Object>
ULONG ReleasePlainCount(Object* self, int32_t& count) {
  if (--count > 0) return ULONG(count);
  delete self;
  return 0;
}

}  // namespace pontavo
