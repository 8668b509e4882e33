#pragma once
// A plug-in DLL loaded by path, with its four COM server entry points.
#include <objbase.h>

#include <string>

namespace qvtest {

class PluginModule {
 public:
  explicit PluginModule(const std::string& windowsPath);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool loaded() const { return module_ != nullptr; }
  HMODULE handle() const { return module_; }

  HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** out) const;
  HRESULT CanUnloadNow() const;
  HRESULT RegisterServer() const;
  HRESULT UnregisterServer() const;

  // A new object of the class through its factory, asked for iid.
  HRESULT Create(REFCLSID classId, REFIID iid, void** out) const;

 private:
  HMODULE module_ = nullptr;
};

}  // namespace qvtest
