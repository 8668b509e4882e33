/*
 * Reads and writes registry keys in the view chosen at construction, by adding that view's flag to
 * the access mask of each open or create. Writers create the key path when it is missing, while
 * readers and DeleteValue only open what exists. Failures come back as false or "(none)" and do
 * not stop the test.
 */
#include "registry_scene.h"

#include <vector>

namespace qvtest {
namespace {

// Owns an opened key for one scope; get() is null when the open failed, so callers test it before
// use.
class Key {
 public:
  Key(HKEY root, const std::string& path, REGSAM access) {
    if (RegOpenKeyExA(root, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool RegistryScene::SetValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data,
                             DWORD size) const {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE | view_, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const bool set = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

bool RegistryScene::SetString(HKEY root, const std::string& path, const char* name, const std::string& text) const {
  // The size counts the closing null, as REG_SZ data should: "abc" is stored as 4 bytes.
  return SetValue(root, path, name, REG_SZ, text.c_str(), DWORD(text.size() + 1));
}

bool RegistryScene::CreateKey(HKEY root, const std::string& path) const {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE | view_, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool RegistryScene::DeleteValue(HKEY root, const std::string& path, const char* name) const {
  Key key(root, path, KEY_SET_VALUE | view_);
  return key.get() && RegDeleteValueA(key.get(), name) == ERROR_SUCCESS;
}

bool RegistryScene::DeleteTree(HKEY root, const std::string& path) const {
  Key key(root, path, KEY_ALL_ACCESS | view_);
  if (!key.get()) return true;
  // With a null sub-key name this empties the key but leaves the key itself, which is then deleted
  // by name through its parent.
  if (RegDeleteTreeA(key.get(), nullptr) != ERROR_SUCCESS) return false;
  // "Software\A\B" splits into parent "Software\A" and leaf "B"; a path without a backslash has
  // the root as its parent.
  const size_t slash = path.rfind('\\');
  Key parent(root, slash == std::string::npos ? "" : path.substr(0, slash), KEY_ALL_ACCESS | view_);
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  // RegDeleteKeyExA takes the view flag itself, so the deletion stays in the same view as the
  // opens.
  return parent.get() && RegDeleteKeyExA(parent.get(), leaf.c_str(), view_, 0) == ERROR_SUCCESS;
}

bool RegistryScene::HasKey(HKEY root, const std::string& path) const {
  return Key(root, path, KEY_READ | view_).get() != nullptr;
}

bool RegistryScene::HasValue(HKEY root, const std::string& path, const char* name) const {
  Key key(root, path, KEY_QUERY_VALUE | view_);
  // With no output buffers the query only tells whether the value exists.
  return key.get() && RegQueryValueExA(key.get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string RegistryScene::ReadString(HKEY root, const std::string& path, const char* name) const {
  Key key(root, path, KEY_QUERY_VALUE | view_);
  DWORD type = 0, size = 0;
  // This first query fetches just the type and the size in bytes.
  if (!key.get() || RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return "(none)";
  // The extra zero byte ends the text even when the value was stored without its null.
  std::vector<char> text(size + 1, 0);
  RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  return text.data();
}

}  // namespace qvtest
