/*
 * Keeps each hive as a tree of nodes and resolves a path one part at a time, comparing names
 * exactly, case included. Open hands out a number that stands for a hive and path, not for a node,
 * and each read through that number looks the path up again, so a key deleted while open yields
 * nothing instead of a dangling pointer. Refusals planted by a test apply only to the exact path
 * given. An opened number counts in openKeys until Close, even if its key has been deleted
 * meanwhile.
 */
#include "memory_registry.h"

#include <algorithm>
#include <functional>

namespace keytrawl {
namespace {

std::vector<std::u16string> SplitPath(const std::u16string& path) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  // The <= lets a last empty part through: a path ending in a backslash ends with an empty part,
  // and an empty path gives one empty part, not none.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(u'\\', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Gives nullptr at the first missing part. The node stays owned by the tree and keeps its address
// while keys are added, since children are held by pointer; deleting it or a key above it ends its
// life.
MemoryRegistry::Node* MemoryRegistry::Find(Hive hive, const std::u16string& path) const {
  Node* node = const_cast<Node*>(hive == Hive::ClassesRoot ? &classesRoot_ : &localMachine_);
  for (const std::u16string& part : SplitPath(path)) {
    auto child = std::find_if(node->children.begin(), node->children.end(),
                              [&](const std::unique_ptr<Node>& n) { return n->name == part; });
    if (child == node->children.end()) return nullptr;
    node = child->get();
  }
  return node;
}

void MemoryRegistry::AddKey(Hive hive, const std::u16string& path) {
  Node* node = hive == Hive::ClassesRoot ? &classesRoot_ : &localMachine_;
  for (const std::u16string& part : SplitPath(path)) {
    auto child = std::find_if(node->children.begin(), node->children.end(),
                              [&](const std::unique_ptr<Node>& n) { return n->name == part; });
    // An existing part is reused, so adding a path twice changes nothing. New keys go last, which
    // keeps enumeration in creation order.
    if (child == node->children.end()) {
      node->children.push_back(std::make_unique<Node>());
      node->children.back()->name = part;
      node = node->children.back().get();
    } else {
      node = child->get();
    }
  }
}

void MemoryRegistry::SetValue(Hive hive, const std::u16string& path, const std::u16string& name,
                              std::vector<std::uint8_t> data) {
  AddKey(hive, path);
  Find(hive, path)->values.emplace_back(name, std::move(data));
}

void MemoryRegistry::SetText(Hive hive, const std::u16string& path, const std::u16string& name,
                             const std::u16string& text) {
  std::vector<std::uint8_t> data;
  // Low byte first, with the terminator counted in the size: QV becomes 51 00 56 00 00 00, and 260
  // characters take 522 bytes.
  for (char16_t c : text + u'\0') {
    data.push_back(std::uint8_t(c & 0xFF));
    data.push_back(std::uint8_t(c >> 8));
  }
  SetValue(hive, path, name, std::move(data));
}

std::vector<std::u16string> MemoryRegistry::Paths(Hive hive) const {
  std::vector<std::u16string> paths;
  std::function<void(const Node&, const std::u16string&)> walk = [&](const Node& node, const std::u16string& at) {
    for (const auto& child : node.children) {
      const std::u16string path = at.empty() ? child->name : at + u"\\" + child->name;
      paths.push_back(path);
      walk(*child, path);
    }
  };
  walk(hive == Hive::ClassesRoot ? classesRoot_ : localMachine_, u"");
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool MemoryRegistry::HasKey(Hive hive, const std::u16string& path) const { return Find(hive, path) != nullptr; }

std::optional<RegistrySeam::Key> MemoryRegistry::Open(Hive hive, const std::u16string& path) {
  if (refusedOpens_.count({hive, path}) || !Find(hive, path)) return std::nullopt;
  open_[nextKey_] = {hive, path};
  return nextKey_++;
}

MemoryRegistry::Node* MemoryRegistry::OpenNode(Key key) const {
  auto place = open_.find(key);
  return place == open_.end() ? nullptr : Find(place->second.first, place->second.second);
}

std::optional<std::u16string> MemoryRegistry::SubKeyName(Key key, std::uint32_t index) {
  Node* node = OpenNode(key);
  if (!node || index >= node->children.size()) return std::nullopt;
  return node->children[index]->name;
}

std::optional<std::uint32_t> MemoryRegistry::ValueCount(Key key) {
  Node* node = OpenNode(key);
  if (!node) return std::nullopt;
  return std::uint32_t(node->values.size());
}

std::optional<std::u16string> MemoryRegistry::ValueName(Key key, std::uint32_t index) {
  Node* node = OpenNode(key);
  if (!node || index >= node->values.size()) return std::nullopt;
  return node->values[index].first;
}

std::optional<std::vector<std::uint8_t>> MemoryRegistry::ValueData(Key key, const std::u16string& name,
                                                                   std::size_t room) {
  Node* node = OpenNode(key);
  // A node was found, so open_ holds the key and the [] cannot insert one. A refusal hides only
  // the data; counts and names are still given.
  if (!node || refusedReads_.count(open_[key])) return std::nullopt;
  for (const auto& value : node->values) {
    if (value.first != name) continue;
    if (value.second.size() > room) return std::nullopt;
    return value.second;
  }
  return std::nullopt;
}

bool MemoryRegistry::DeleteTree(Hive hive, const std::u16string& path) {
  if (refusedDeletes_.count({hive, path})) return false;
  const std::size_t split = path.rfind(u'\\');
  // A path without a backslash sits directly under the hive's root, which Find cannot return: it
  // would look for a child with an empty name.
  Node* parent = split == std::u16string::npos ? (hive == Hive::ClassesRoot ? &classesRoot_ : &localMachine_)
                                               : Find(hive, path.substr(0, split));
  if (!parent) return false;
  const std::u16string name = split == std::u16string::npos ? path : path.substr(split + 1);
  auto child = std::find_if(parent->children.begin(), parent->children.end(),
                            [&](const std::unique_ptr<Node>& n) { return n->name == name; });
  if (child == parent->children.end()) return false;
  // Destroys everything below the key too and moves later siblings down one index, so a caller
  // that deletes while enumerating must try the same index again.
  parent->children.erase(child);
  return true;
}

void MemoryRegistry::Close(Key key) { open_.erase(key); }

}  // namespace keytrawl
