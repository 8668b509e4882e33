#include "registry_tree.h"

namespace fw {
namespace {

using DeleteKeyEx = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

LONG DeleteOneKey(HKEY root, const wchar_t* path) {
  // Looked up, so that a system without it still runs the program.
  static const DeleteKeyEx deleteKeyEx = reinterpret_cast<DeleteKeyEx>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
  return deleteKeyEx ? deleteKeyEx(root, path, 0, 0) : RegDeleteKeyW(root, path);
}

}  // namespace

LONG DeleteKeyTree(HKEY root, const wchar_t* path) {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExW(root, path, 0, KEY_READ | KEY_WRITE, &key);
  if (result != ERROR_SUCCESS) return result;
  for (;;) {
    wchar_t name[256];
    DWORD length = 256;
    result = RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) {
      result = ERROR_SUCCESS;
      break;
    }
    // A sub-key that stays would come first again for ever.
    if (result == ERROR_SUCCESS) result = DeleteKeyTree(key, name);
    if (result != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? DeleteOneKey(root, path) : result;
}

}  // namespace fw
