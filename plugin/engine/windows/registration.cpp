#include "registration.h"

#include "class_ids.h"

namespace qv {
namespace {

constexpr char kMidiFiltersKey[] = "Software\\Cakewalk Music Software\\MIDI Filters";
constexpr char kFilterDescription[] = "Tessaro 2.0 (QVM2.0 x64)";
constexpr char kPageDescription[] = "Tessaro 2.0 (QVM2.0 x64) Property Page";

std::string ClassKey(REFCLSID classId) { return "CLSID\\" + BracedClassId(classId); }

std::string FilterMarkKey() { return std::string(kMidiFiltersKey) + "\\" + BracedClassId(CLSID_MidiFilter); }

LONG RegisterClsid(REFCLSID classId, const char* description, const std::string& modulePath) {
  const LONG result = SetRegKeyValue(HKEY_CLASSES_ROOT, ClassKey(classId), nullptr, description);
  if (result != ERROR_SUCCESS) return result;
  return SetRegKeyValue(HKEY_CLASSES_ROOT, ClassKey(classId), "InprocServer32", modulePath.c_str());
}

LONG UnregisterClsid(REFCLSID classId) { return DeleteRegKeyTree(HKEY_CLASSES_ROOT, ClassKey(classId)); }

// missingIsGone: a key that is not there counts as deleted. Not so for a
// sub-key that was just listed: failing to reach it by name means it stays.
LONG DeleteKeyAndSubKeys(HKEY root, const char* path, bool missingIsGone) {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &key);
  if (result == ERROR_FILE_NOT_FOUND && missingIsGone) return ERROR_SUCCESS;
  if (result == ERROR_SUCCESS) {
    for (;;) {
      char name[256];
      DWORD length = sizeof name;
      result = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) {
        result = ERROR_SUCCESS;
        break;
      }
      if (result != ERROR_SUCCESS) break;
      // A sub-key that stays would come first again for ever.
      result = DeleteKeyAndSubKeys(key, name, false);
      if (result != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return result;
  }
  return RegDeleteKeyA(root, path);
}

}  // namespace

std::string BracedClassId(REFCLSID classId) {
  wchar_t wide[40];
  char text[40];
  const int length = StringFromGUID2(classId, wide, 40);
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  return length > 0 ? std::string(text) : std::string();
}

LONG SetRegKeyValue(HKEY root, const std::string& path, const char* subKey, const char* text) {
  const std::string keyPath = subKey ? path + "\\" + subKey : path;
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  if (text)
    result = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            DWORD(lstrlenA(text) + 1));
  RegCloseKey(key);
  return result;
}

LONG DeleteRegKeyTree(HKEY root, const std::string& path) { return DeleteKeyAndSubKeys(root, path.c_str(), true); }

HRESULT RegisterServer(const std::string& modulePath) {
  // Without its own path the server cannot be found through the registry.
  if (modulePath.empty()) return E_UNEXPECTED;
  LONG result = RegisterClsid(CLSID_MidiFilter, kFilterDescription, modulePath);
  if (result == ERROR_SUCCESS) result = RegisterClsid(CLSID_MidiFilterPropPage, kPageDescription, modulePath);
  if (result == ERROR_SUCCESS) result = SetRegKeyValue(HKEY_LOCAL_MACHINE, FilterMarkKey(), nullptr, nullptr);
  return HRESULT_FROM_WIN32(result);
}

HRESULT UnregisterServer() {
  const LONG results[] = {UnregisterClsid(CLSID_MidiFilter), UnregisterClsid(CLSID_MidiFilterPropPage),
                          DeleteRegKeyTree(HKEY_LOCAL_MACHINE, FilterMarkKey())};
  for (LONG result : results)
    if (result != ERROR_SUCCESS) return HRESULT_FROM_WIN32(result);
  return S_OK;
}

}  // namespace qv
