/*
 * Parses a PE image from a byte buffer and checks the result against the exports and imports a
 * deliverable may have. Parsing goes from the DOS header through the file and optional headers to
 * the section table, and only then to the export and import directories, whose addresses are
 * relative to the loaded image and need the sections to become file offsets. A failed read ends it
 * with an error text and a partly filled image. The check works on the parsed result alone and
 * gathers its findings instead of stopping at the first.
 */
#include "pe_image.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

namespace qvtest {
namespace {

struct Section {
  uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

// Holds only a reference, so the byte vector must outlive it. Values are put together byte by byte
// in little-endian order, which works at unaligned offsets too.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool U16(uint64_t at, uint16_t& v) const {
    if (at + 2 > bytes_.size()) return false;
    v = uint16_t(bytes_[at] | bytes_[at + 1] << 8);
    return true;
  }
  bool U32(uint64_t at, uint32_t& v) const {
    if (at + 4 > bytes_.size()) return false;
    v = uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
        uint32_t(bytes_[at + 3]) << 24;
    return true;
  }
  bool String(uint64_t at, std::string& s) const {
    s.clear();
    for (uint64_t i = at; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return true;
      s.push_back(char(bytes_[i]));
      // Caps a name at 4096 characters, so a damaged file without a NUL nearby cannot make it grow
      // to the end of the file.
      if (s.size() > 4096) return false;
    }
    return false;
  }

 private:
  const std::vector<uint8_t>& bytes_;
};

// Maps an address in the loaded image to a file offset through the first section that covers it.
// With a section at 0x2000 whose data starts at 0x600, 0x2010 becomes 0x610. The offset is not
// compared with the file size here; the Reader does that on the read.
bool RvaToOffset(const std::vector<Section>& sections, uint32_t rva, uint64_t& offset) {
  for (const Section& s : sections) {
    uint32_t extent = std::max(s.virtualSize, s.rawSize);
    if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
      offset = uint64_t(s.rawOffset) + (rva - s.virtualAddress);
      return true;
    }
  }
  return false;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters, as tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

bool ParsePeImage(const std::vector<uint8_t>& file, PeImage& image, std::string& error) {
  Reader r(file);
  // Clears results of an earlier parse, since the names below are appended.
  image = PeImage();
  uint16_t mz = 0;
  uint32_t peOffset = 0, signature = 0;
  if (!r.U16(0, mz) || mz != 0x5A4D || !r.U32(0x3C, peOffset) || !r.U32(peOffset, signature) ||
      signature != 0x00004550) {
    error = "not a PE file";
    return false;
  }
  const uint64_t coff = uint64_t(peOffset) + 4;
  uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
  if (!r.U16(coff, image.machine) || !r.U16(coff + 2, sectionCount) || !r.U16(coff + 16, optionalSize) ||
      !r.U16(coff + 20, magic)) {
    error = "truncated file header";
    return false;
  }
  const uint64_t optional = coff + 20;
  // PE32+ has wider fields, so its directory count and directories lie 16 bytes further on than in
  // PE32.
  const bool plus = magic == 0x20B;
  if (!plus && magic != 0x10B) {
    error = "unknown optional header";
    return false;
  }
  uint32_t directoryCount = 0;
  if (!r.U32(optional + (plus ? 108 : 92), directoryCount)) {
    error = "truncated optional header";
    return false;
  }
  const uint64_t directories = optional + (plus ? 112 : 96);
  auto directory = [&](uint32_t index, uint32_t& rva, uint32_t& size) {
    rva = size = 0;
    // A directory past the count is absent, not damaged: it succeeds with address 0, which callers
    // take as nothing to read.
    if (index >= directoryCount) return true;
    return r.U32(directories + 8 * index, rva) && r.U32(directories + 8 * index + 4, size);
  };

  std::vector<Section> sections;
  // Uses the size stored in the file, because the optional header varies in length.
  const uint64_t sectionTable = optional + optionalSize;
  for (uint16_t i = 0; i < sectionCount; ++i) {
    Section s{};
    const uint64_t at = sectionTable + 40ull * i;
    if (!r.U32(at + 8, s.virtualSize) || !r.U32(at + 12, s.virtualAddress) || !r.U32(at + 16, s.rawSize) ||
        !r.U32(at + 20, s.rawOffset)) {
      error = "truncated section table";
      return false;
    }
    sections.push_back(s);
  }

  uint32_t exportRva = 0, exportSize = 0;
  if (!directory(0, exportRva, exportSize)) {
    error = "truncated data directories";
    return false;
  }
  if (exportRva != 0) {
    uint64_t at = 0;
    uint32_t functionCount = 0, nameCount = 0, namesRva = 0;
    if (!RvaToOffset(sections, exportRva, at) || !r.U32(at + 20, functionCount) || !r.U32(at + 24, nameCount) ||
        !r.U32(at + 32, namesRva)) {
      error = "damaged export directory";
      return false;
    }
    uint64_t names = 0;
    // Without names the table address is not looked up, so a library that exports by ordinal alone
    // still parses.
    if (nameCount > 0 && !RvaToOffset(sections, namesRva, names)) {
      error = "damaged export name table";
      return false;
    }
    for (uint32_t i = 0; i < nameCount; ++i) {
      uint32_t nameRva = 0;
      uint64_t nameAt = 0;
      std::string name;
      if (!r.U32(names + 4ull * i, nameRva) || !RvaToOffset(sections, nameRva, nameAt) || !r.String(nameAt, name)) {
        error = "damaged export name";
        return false;
      }
      image.exports.push_back(name);
    }
    // 5 functions with 3 names give 2. Several names may share one function, so the difference is
    // held at 0 instead of wrapping.
    image.unnamedExports = functionCount > nameCount ? functionCount - nameCount : 0;
  }

  for (uint32_t dir : {1u, 13u}) {  // ordinary and delay-load imports
    uint32_t importRva = 0, importSize = 0;
    if (!directory(dir, importRva, importSize)) {
      error = "truncated data directories";
      return false;
    }
    if (importRva == 0) continue;
    uint64_t at = 0;
    if (!RvaToOffset(sections, importRva, at)) {
      error = "damaged import directory";
      return false;
    }
    // The two descriptor kinds differ in length and in where the DLL name's address sits.
    const uint32_t entrySize = dir == 1 ? 20 : 32, nameField = dir == 1 ? 12 : 4;
    for (uint32_t i = 0; i < 4096; ++i) {
      uint32_t nameRva = 0;
      if (!r.U32(at + uint64_t(entrySize) * i + nameField, nameRva)) {
        error = "damaged import descriptor";
        return false;
      }
      // An entry without a name ends the list; the loop limit stops the walk if a damaged file has
      // no such entry.
      if (nameRva == 0) break;
      uint64_t nameAt = 0;
      std::string name;
      if (!RvaToOffset(sections, nameRva, nameAt) || !r.String(nameAt, name)) {
        error = "damaged import name";
        return false;
      }
      image.imports.push_back(name);
    }
  }
  return true;
}

bool ReadPeFile(const std::string& path, PeImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParsePeImage(bytes, image, error);
}

bool IsSystemDll(const std::string& name) {
  static const std::set<std::string> system = {
      "kernel32.dll", "user32.dll",  "gdi32.dll",  "advapi32.dll", "ole32.dll",   "oleaut32.dll",
      "comctl32.dll", "comdlg32.dll", "shell32.dll", "shlwapi.dll", "msvcrt.dll", "msimg32.dll",
      "winmm.dll",    "version.dll", "hhctrl.ocx", "uxtheme.dll",  "ntdll.dll"};
  // Import names come in mixed case, such as KERNEL32.dll, while the set is in lower case.
  const std::string lower = Lower(name);
  return system.count(lower) != 0 || lower.rfind("api-ms-win-", 0) == 0;
}

std::vector<std::string> CheckDeliverable(const PeImage& image, const std::string& machine,
                                          const std::vector<std::string>& expectedExports) {
  std::vector<std::string> findings;
  // Anything other than "x64" is checked as x86.
  const uint16_t want = machine == "x64" ? 0x8664 : 0x014C;
  if (image.machine != want) findings.push_back("machine type is not " + machine);

  // Sets drop duplicates and make the order of the findings independent of the order in the file.
  std::set<std::string> expected(expectedExports.begin(), expectedExports.end());
  std::set<std::string> actual(image.exports.begin(), image.exports.end());
  for (const std::string& name : actual)
    if (!expected.count(name)) findings.push_back("unexpected export " + name);
  for (const std::string& name : expected)
    if (!actual.count(name)) findings.push_back("missing export " + name);
  // Reported once, however many there are, as they have no names to list.
  if (image.unnamedExports != 0) findings.push_back("exports by ordinal only");

  for (const std::string& dll : image.imports)
    if (!IsSystemDll(dll)) findings.push_back("imports non-system DLL " + dll);
  return findings;
}

}  // namespace qvtest
