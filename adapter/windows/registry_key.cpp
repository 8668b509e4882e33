#include "registry_key.h"

#include <cstdio>
#include <cstring>

namespace pontavo {
namespace {

class OpenKey {
 public:
  OpenKey(HKEY root, const char* subKey, REGSAM access) {
    if (RegOpenKeyExA(root, subKey, 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }
  void Adopt(HKEY key) { key_ = key; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool RegistryKey::ReadString(const char* subKey, const char* valueName, char* buffer, int32_t size) const {
  if (!buffer || size < 1) return false;
  OpenKey key(root_, subKey, KEY_QUERY_VALUE);
  DWORD type = 0;
  DWORD length = DWORD(size);
  if (!key.get() ||
      RegQueryValueExA(key.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &length) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    buffer[0] = 0;  // a refused read may have left part of a value behind
    return false;
  }
  // A value stored without its terminator may fill the buffer to the last byte.
  if (length < DWORD(size))
    buffer[length] = 0;
  else
    buffer[size - 1] = 0;
  return true;
}

bool RegistryKey::WriteString(const char* subKey, const char* valueName, const char* text) const {
  OpenKey key(root_, subKey, KEY_WRITE);
  if (!key.get()) {
    HKEY created = nullptr;
    if (RegCreateKeyExA(root_, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &created,
                        nullptr) != ERROR_SUCCESS)
      return false;
    key.Adopt(created);
  }
  return RegSetValueExA(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        DWORD(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::ReadInt(const char* subKey, const char* valueName, int32_t* out) const {
  char text[100] = {};
  int value = 0;
  if (!ReadString(subKey, valueName, text, sizeof text) || std::sscanf(text, "%d", &value) != 1) return false;
  *out = value;
  return true;
}

bool RegistryKey::WriteInt(const char* subKey, const char* valueName, int32_t value) const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(value));
  return WriteString(subKey, valueName, text);
}

int32_t RegistryKey::CountSubKeys(const char* subKey) const {
  OpenKey key(root_, subKey, KEY_QUERY_VALUE);
  DWORD count = 0;
  if (!key.get() || RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return 0;
  return int32_t(count);
}

bool RegistryKey::EnumSubKey(const char* subKey, int32_t index, char* buffer, int32_t size) const {
  if (!buffer || size < 1 || index < 0) return false;
  OpenKey key(root_, subKey, KEY_ENUMERATE_SUB_KEYS);
  DWORD length = DWORD(size);
  return key.get() && RegEnumKeyExA(key.get(), DWORD(index), buffer, &length, nullptr, nullptr, nullptr, nullptr) ==
                          ERROR_SUCCESS;
}

}  // namespace pontavo
