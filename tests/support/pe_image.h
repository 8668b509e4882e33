#pragma once
// Reads what the deliverable check needs from a PE file: machine type,
// exported names and imported DLLs. Every offset taken from the file is
// bounds-checked; a damaged file gives an error, never a wild read.
#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct PeImage {
  uint16_t machine = 0;  // 0x8664 x64, 0x014C x86
  std::vector<std::string> exports;
  std::vector<std::string> imports;  // DLL names as written in the file
  uint32_t unnamedExports = 0;       // exported by ordinal only
};

// Parses an image held in memory; returns false and sets error on damage.
bool ParsePeImage(const std::vector<uint8_t>& file, PeImage& image, std::string& error);
bool ReadPeFile(const std::string& path, PeImage& image, std::string& error);

// The findings of the deliverable check: empty when the binary passes.
// machine is "x64" or "x86"; expectedExports are plain names in any order.
std::vector<std::string> CheckDeliverable(const PeImage& image, const std::string& machine,
                                          const std::vector<std::string>& expectedExports);

bool IsSystemDll(const std::string& name);

}  // namespace qvtest
