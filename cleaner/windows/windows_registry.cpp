#include "windows_registry.h"

#include <windows.h>

#include "registry_tree.h"

namespace keytrawl {
namespace {

// Registry names are limited to 255 characters; value names to 16383.
constexpr DWORD kKeyNameRoom = 256;
constexpr DWORD kValueNameRoom = 16384;

HKEY Root(Hive hive) { return hive == Hive::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE; }
HKEY AsHkey(RegistrySeam::Key key) { return reinterpret_cast<HKEY>(key); }
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::u16string Utf16(const wchar_t* text, DWORD length) { return std::u16string(text, text + length); }

}  // namespace

std::optional<RegistrySeam::Key> WindowsRegistry::Open(Hive hive, const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(Root(hive), Wide(path).c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  return reinterpret_cast<Key>(key);
}

std::optional<std::u16string> WindowsRegistry::SubKeyName(Key key, std::uint32_t index) {
  wchar_t name[kKeyNameRoom];
  DWORD length = kKeyNameRoom;
  if (RegEnumKeyExW(AsHkey(key), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  return Utf16(name, length);
}

std::optional<std::uint32_t> WindowsRegistry::ValueCount(Key key) {
  DWORD count = 0;
  if (RegQueryInfoKeyW(AsHkey(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  return count;
}

std::optional<std::u16string> WindowsRegistry::ValueName(Key key, std::uint32_t index) {
  std::wstring name(kValueNameRoom, L'\0');
  DWORD length = kValueNameRoom;
  if (RegEnumValueW(AsHkey(key), index, &name[0], &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  return Utf16(name.data(), length);
}

std::optional<std::vector<std::uint8_t>> WindowsRegistry::ValueData(Key key, const std::u16string& name,
                                                                    std::size_t room) {
  std::vector<std::uint8_t> data(room);
  DWORD size = DWORD(room);
  if (RegQueryValueExW(AsHkey(key), Wide(name).c_str(), nullptr, nullptr, data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  data.resize(size);
  return data;
}

bool WindowsRegistry::DeleteTree(Hive hive, const std::u16string& path) {
  return fw::DeleteKeyTree(Root(hive), Wide(path).c_str()) == ERROR_SUCCESS;
}

void WindowsRegistry::Close(Key key) { RegCloseKey(AsHkey(key)); }

}  // namespace keytrawl
