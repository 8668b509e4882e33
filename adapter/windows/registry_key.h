#pragma once
// The few registry reads and writes of the filter scan, below one root key.
// Each call opens its sub-key anew and closes it; texts are 8-bit; no
// registry view is asked for, so a 32-bit build sees the 32-bit view.
#include <windows.h>

#include <cstdint>

namespace pontavo {

class RegistryKey {
 public:
  explicit RegistryKey(HKEY root) : root_(root) {}
  virtual ~RegistryKey() = default;

  // Only a REG_SZ value reads; the text is always left terminated, cut to
  // size - 1 characters when the stored value carries no terminator.
  bool ReadString(const char* subKey, const char* valueName, char* buffer, int32_t size) const;
  bool WriteString(const char* subKey, const char* valueName, const char* text) const;
  bool ReadInt(const char* subKey, const char* valueName, int32_t* out) const;
  bool WriteInt(const char* subKey, const char* valueName, int32_t value) const;
  int32_t CountSubKeys(const char* subKey) const;
  // `size` counts characters including the terminator.
  bool EnumSubKey(const char* subKey, int32_t index, char* buffer, int32_t size) const;

 private:
  HKEY root_;
};

}  // namespace pontavo
