#pragma once
// What both class factories share: their identity, their reference count and
// the server lock. Each factory adds its CreateInstance.
#include <objbase.h>

#include <atomic>

#include "module_objects.h"

namespace qv {

template <class Factory>
class ClassFactory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refCount_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refCount_;
    if (left == 0) delete static_cast<Factory*>(this);
    return left;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      AddModuleLock();
    else
      RemoveModuleLock();
    return S_OK;
  }

 protected:
  ClassFactory() = default;
  ~ClassFactory() = default;

 private:
  std::atomic<ULONG> refCount_{1};
};

// Hands a new object (or factory) to a caller: the query adds the caller's
// reference, and dropping the creation reference destroys the object when
// the query failed.
template <class Interface>
HRESULT HandOutNewObject(Interface* object, REFIID iid, void** out) {
  const HRESULT result = object->QueryInterface(iid, out);
  object->Release();
  return result;
}

}  // namespace qv
