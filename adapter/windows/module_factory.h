#pragma once
// The plug-in factory the library's one export hands to the host: it reads
// the classes the scan offered and creates their modules.
#include "host_interfaces.h"

namespace pontavo {

class ModuleFactory : public IModuleFactory {
 public:
  ModuleFactory() = default;
  virtual ~ModuleFactory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refCount_); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE QueryVendorInfo(ModuleFactoryInfo* out) override;
  int32_t STDMETHODCALLTYPE GetModuleClassCount() override;
  HRESULT STDMETHODCALLTYPE QueryModuleClass(int32_t index, ModuleClassInfo* out) override;
  HRESULT STDMETHODCALLTYPE CreateModule(REFCLSID classId, REFIID iid, void** out) override;

 private:
  int32_t refCount_ = 1;
};

}  // namespace pontavo
