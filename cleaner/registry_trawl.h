#pragma once
// The cleaner's walks: Find looks through the values below CLSID for a text
// and remembers the class identifiers of the keys that hold it; Delete removes
// every key whose path names one of them.
#include <string>
#include <vector>

#include "registry_seam.h"

namespace keytrawl {

// Where the walks write their result lines, one at a time, as they go.
class LineSink {
 public:
  virtual void AddLine(const std::u16string& line) = 0;

 protected:
  ~LineSink() = default;
};

class RegistryTrawl {
 public:
  RegistryTrawl(RegistrySeam& registry, LineSink& lines) : registry_(registry), lines_(lines) {}

  void Find(const std::u16string& searchText);
  void Delete();

  // Found identifiers in the order found, kept over every Find until the end.
  const std::vector<std::u16string>& foundGuids() const { return foundGuids_; }
  // An identifier counts only from the path's second character on.
  bool IsFoundGuidInPath(const std::u16string& path) const;

 private:
  void FindInKey(const std::u16string& path);
  void ScanKeyValues(const std::u16string& path, RegistrySeam::Key key);
  void DeleteInKey(const std::u16string& path, Hive hive);
  // Sub-key names are all read on arrival, so that deleting one never shifts
  // the next out of the walk.
  std::vector<std::u16string> SubKeyNames(RegistrySeam::Key key);
  void WalkTop(Hive hive, const std::u16string& top, void (RegistryTrawl::*visit)(const std::u16string&, Hive));
  void FindFrom(const std::u16string& path, Hive) { FindInKey(path); }

  RegistrySeam& registry_;
  LineSink& lines_;
  std::u16string searchText_;
  std::vector<std::u16string> foundGuids_;
};

}  // namespace keytrawl
