#include "module_factory.h"

#include <cstring>

#include "com_object.h"
#include "filter_scan.h"
#include "host_identifiers.h"

namespace pontavo {
namespace {

ModuleFactoryInfo VendorInfo() {
  ModuleFactoryInfo info;
  std::memset(&info, 0, sizeof info);
  std::strcpy(info.vendor, "Cakewalk MIDI Filter");
  info.flags = 1;
  return info;
}

const ModuleFactoryInfo kVendorInfo = VendorInfo();

}  // namespace

HRESULT ModuleFactory::QueryInterface(REFIID iid, void** out) {
  return AnswerOwnInterface(static_cast<IModuleFactory*>(this), iid, out, {AsIid(kIidModuleFactory)});
}

ULONG ModuleFactory::Release() { return ReleasePlainCount(this, refCount_); }

HRESULT ModuleFactory::QueryVendorInfo(ModuleFactoryInfo* out) {
  if (out) *out = kVendorInfo;
  return S_OK;
}

int32_t ModuleFactory::GetModuleClassCount() { return OfferedClasses().count; }

HRESULT ModuleFactory::QueryModuleClass(int32_t index, ModuleClassInfo* out) {
  if (!out || index < 0 || index >= OfferedClasses().count) return E_INVALIDARG;
  *out = OfferedClasses().entries[index].info;
  return S_OK;
}

HRESULT ModuleFactory::CreateModule(REFCLSID classId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const ClassInfoList& classes = OfferedClasses();
  for (int32_t i = 0; i < classes.count; ++i) {
    const ClassInfoEntry& entry = classes.entries[i];
    if (std::memcmp(entry.info.classId, &classId, 16) != 0) continue;
    IMidiModule* module = entry.create(entry.record, nullptr);
    if (!module) return E_NOINTERFACE;
    const HRESULT answered = module->QueryInterface(iid, out);
    module->Release();  // the module lives on the query's reference, or goes
    if (answered == S_OK) return S_OK;
    *out = nullptr;
    return E_NOINTERFACE;
  }
  return E_NOINTERFACE;
}

}  // namespace pontavo
