#pragma once
// What the cleaner's walks need of the registry, so that they run against the
// real registry on Windows and against a registry in memory in the tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keytrawl {

enum class Hive { ClassesRoot, LocalMachine };

class RegistrySeam {
 public:
  using Key = std::uintptr_t;

  // Opens hive\path for reading and writing; nothing when it cannot.
  virtual std::optional<Key> Open(Hive hive, const std::u16string& path) = 0;
  // The name of sub-key `index`; nothing past the last or when it cannot be read.
  virtual std::optional<std::u16string> SubKeyName(Key key, std::uint32_t index) = 0;
  // The number of values, from the key's information; nothing when it cannot be had.
  virtual std::optional<std::uint32_t> ValueCount(Key key) = 0;
  virtual std::optional<std::u16string> ValueName(Key key, std::uint32_t index) = 0;
  // The data of the named value, of any type, when it fits in `room` bytes.
  virtual std::optional<std::vector<std::uint8_t>> ValueData(Key key, const std::u16string& name,
                                                             std::size_t room) = 0;
  // Deletes hive\path with everything below it.
  virtual bool DeleteTree(Hive hive, const std::u16string& path) = 0;
  virtual void Close(Key key) = 0;

 protected:
  ~RegistrySeam() = default;
};

}  // namespace keytrawl
