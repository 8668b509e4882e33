#pragma once
// A registry in memory for the cleaner's walks: keys in creation order,
// whose enumeration indices shift when a key is deleted, as the real
// registry's do; it can refuse an open, a value read or a deletion.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "registry_seam.h"

namespace keytrawl {

class MemoryRegistry : public RegistrySeam {
 public:
  // Creates hive\path and every key above it.
  void AddKey(Hive hive, const std::u16string& path);
  void SetValue(Hive hive, const std::u16string& path, const std::u16string& name, std::vector<std::uint8_t> data);
  // A text value with its terminating 0 character.
  void SetText(Hive hive, const std::u16string& path, const std::u16string& name, const std::u16string& text);

  void RefuseOpen(Hive hive, const std::u16string& path) { refusedOpens_.insert({hive, path}); }
  void RefuseValueRead(Hive hive, const std::u16string& path) { refusedReads_.insert({hive, path}); }
  void RefuseDelete(Hive hive, const std::u16string& path) { refusedDeletes_.insert({hive, path}); }

  // Every key path of the hive, sorted.
  std::vector<std::u16string> Paths(Hive hive) const;
  bool HasKey(Hive hive, const std::u16string& path) const;
  std::size_t openKeys() const { return open_.size(); }

  std::optional<Key> Open(Hive hive, const std::u16string& path) override;
  std::optional<std::u16string> SubKeyName(Key key, std::uint32_t index) override;
  std::optional<std::uint32_t> ValueCount(Key key) override;
  std::optional<std::u16string> ValueName(Key key, std::uint32_t index) override;
  std::optional<std::vector<std::uint8_t>> ValueData(Key key, const std::u16string& name, std::size_t room) override;
  bool DeleteTree(Hive hive, const std::u16string& path) override;
  void Close(Key key) override;

 private:
  struct Node {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> values;
    std::vector<std::unique_ptr<Node>> children;
  };
  using Place = std::pair<Hive, std::u16string>;

  Node* Find(Hive hive, const std::u16string& path) const;
  Node* OpenNode(Key key) const;

  Node classesRoot_;
  Node localMachine_;
  std::map<Key, Place> open_;
  Key nextKey_ = 1;
  std::set<Place> refusedOpens_, refusedReads_, refusedDeletes_;
};

}  // namespace keytrawl
