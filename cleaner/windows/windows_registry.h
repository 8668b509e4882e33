#pragma once
// The cleaner's registry seam over the Windows registry, in the view of the
// program's own process: it asks for no other.
#include "registry_seam.h"

namespace keytrawl {

class WindowsRegistry final : public RegistrySeam {
 public:
  std::optional<Key> Open(Hive hive, const std::u16string& path) override;
  std::optional<std::u16string> SubKeyName(Key key, std::uint32_t index) override;
  std::optional<std::uint32_t> ValueCount(Key key) override;
  std::optional<std::u16string> ValueName(Key key, std::uint32_t index) override;
  std::optional<std::vector<std::uint8_t>> ValueData(Key key, const std::u16string& name, std::size_t room) override;
  bool DeleteTree(Hive hive, const std::u16string& path) override;
  void Close(Key key) override;
};

}  // namespace keytrawl
