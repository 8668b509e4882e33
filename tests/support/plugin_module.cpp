/*
 * Loads a DLL by path and calls its COM entry points directly, so the class need not be
 * registered. Each call looks its export up by name at that moment; a DLL that failed to load and
 * one without the export both give E_NOTIMPL.
 */
#include "plugin_module.h"

namespace qvtest {
namespace {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using NoArgumentFn = HRESULT(STDAPICALLTYPE*)();

template <typename Fn>
Fn Export(HMODULE module, const char* name) {
  // The step through void* keeps compilers from warning about a cast between unlike function
  // types.
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

HRESULT CallNoArgument(HMODULE module, const char* name) {
  const auto fn = Export<NoArgumentFn>(module, name);
  return fn ? fn() : E_NOTIMPL;
}

}  // namespace

PluginModule::PluginModule(const std::string& windowsPath) : module_(LoadLibraryA(windowsPath.c_str())) {}

PluginModule::~PluginModule() {
  // Objects made from the module must be released before this, since their code is unmapped with
  // it.
  if (module_) FreeLibrary(module_);
}

HRESULT PluginModule::GetClassObject(REFCLSID classId, REFIID iid, void** out) const {
  const auto fn = Export<GetClassObjectFn>(module_, "DllGetClassObject");
  return fn ? fn(classId, iid, out) : E_NOTIMPL;
}

HRESULT PluginModule::CanUnloadNow() const { return CallNoArgument(module_, "DllCanUnloadNow"); }
HRESULT PluginModule::RegisterServer() const { return CallNoArgument(module_, "DllRegisterServer"); }
HRESULT PluginModule::UnregisterServer() const { return CallNoArgument(module_, "DllUnregisterServer"); }

HRESULT PluginModule::Create(REFCLSID classId, REFIID iid, void** out) const {
  IClassFactory* factory = nullptr;
  const HRESULT got = GetClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(got)) return got;
  const HRESULT made = factory->CreateInstance(nullptr, iid, out);
  // The factory is released whether or not CreateInstance worked; the new object has its own
  // reference count.
  factory->Release();
  return made;
}

}  // namespace qvtest
