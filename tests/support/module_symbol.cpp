/*
 * Finds a symbol's address by reading the module's own file from disk instead of its mapped
 * memory. The file is loaded whole into a buffer whose reads fail rather than run past the end,
 * and the lookup goes from the headers to the symbol, string and section tables. The section's
 * address and the symbol's value, added to the loaded base, give the result.
 */
#include "module_symbol.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace qvtest {
namespace {

constexpr uint64_t kSymbolSize = 18;
constexpr uint64_t kSectionHeaderSize = 40;

class FileBytes {
 public:
  // A file that cannot be opened leaves the buffer empty, so the first header read fails and the
  // lookup gives nullptr.
  explicit FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  bool U8(uint64_t at, uint8_t& v) const { return Read(at, &v, 1); }
  bool U16(uint64_t at, uint16_t& v) const { return Read(at, &v, 2); }
  bool U32(uint64_t at, uint32_t& v) const { return Read(at, &v, 4); }
  // A NUL-terminated or, for a short name, at most limit characters long name.
  bool Name(uint64_t at, uint64_t limit, std::string& s) const {
    s.clear();
    for (uint64_t i = at; i < at + limit; ++i) {
      if (i >= bytes_.size()) return false;
      if (bytes_[i] == 0) return true;
      s.push_back(char(bytes_[i]));
    }
    return true;
  }

 private:
  bool Read(uint64_t at, void* out, uint64_t size) const {
    if (at > bytes_.size() || size > bytes_.size() - at) return false;
    std::memcpy(out, bytes_.data() + at, size);
    return true;
  }
  std::vector<char> bytes_;
};

}  // namespace

void* FindModuleVariable(HMODULE module, const std::string& symbolName) {
  char path[MAX_PATH];
  if (!module || !GetModuleFileNameA(module, path, MAX_PATH)) return nullptr;
  const FileBytes file(path);
  uint32_t pe = 0, symbols = 0, symbolCount = 0;
  uint16_t sectionCount = 0, optionalSize = 0;
  if (!file.U32(0x3C, pe) || !file.U16(pe + 6, sectionCount) || !file.U32(pe + 12, symbols) ||
      !file.U32(pe + 16, symbolCount) || !file.U16(pe + 20, optionalSize) || symbols == 0)
    return nullptr;
  const uint64_t sectionTable = uint64_t(pe) + 24 + optionalSize;
  // The string table directly follows the symbols: 10 records from offset 1000 put it at 1180.
  const uint64_t strings = uint64_t(symbols) + kSymbolSize * symbolCount;
  for (uint64_t i = 0; i < symbolCount; ++i) {
    const uint64_t at = symbols + kSymbolSize * i;
    uint32_t shortName = 0, longName = 0, value = 0;
    // Read unsigned, so -1 becomes 65535 and fails the check against sectionCount.
    uint16_t section = 0;
    uint8_t auxCount = 0;
    if (!file.U32(at, shortName) || !file.U32(at + 4, longName) || !file.U32(at + 8, value) ||
        !file.U16(at + 12, section) || !file.U8(at + 17, auxCount))
      return nullptr;
    // Auxiliary records fill whole slots but are no symbols: index 5 with 2 of them leads to 8.
    i += auxCount;
    std::string name;
    // Four zero bytes mean the next four are a string table offset; otherwise the name is in the
    // record, without a NUL if it fills all 8 bytes.
    const bool named = shortName == 0 ? file.Name(strings + longName, UINT32_MAX, name) : file.Name(at, 8, name);
    // Section numbers from 1 name a section; 0 and the negative ones do not.
    if (!named || name != symbolName || section == 0 || section > sectionCount) continue;
    uint32_t sectionAddress = 0;
    if (!file.U32(sectionTable + kSectionHeaderSize * (section - 1) + 12, sectionAddress)) return nullptr;
    return reinterpret_cast<uint8_t*>(module) + sectionAddress + value;
  }
  return nullptr;
}

}  // namespace qvtest
