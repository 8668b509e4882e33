#pragma once
// Keys and typed values written and removed in a chosen registry view, for
// tests that set the registry scene a program reads.
#include <windows.h>

#include <string>

namespace qvtest {

class RegistryScene {
 public:
  // KEY_WOW64_32KEY or KEY_WOW64_64KEY.
  explicit RegistryScene(REGSAM view) : view_(view) {}

  bool SetValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size) const;
  bool SetString(HKEY root, const std::string& path, const char* name, const std::string& text) const;
  bool CreateKey(HKEY root, const std::string& path) const;
  bool DeleteValue(HKEY root, const std::string& path, const char* name) const;
  // The key with everything below it; true also when it was not there.
  bool DeleteTree(HKEY root, const std::string& path) const;
  bool HasKey(HKEY root, const std::string& path) const;
  bool HasValue(HKEY root, const std::string& path, const char* name) const;
  // The value's text when it is a REG_SZ, else "(none)".
  std::string ReadString(HKEY root, const std::string& path, const char* name) const;

 private:
  REGSAM view_;
};

}  // namespace qvtest
