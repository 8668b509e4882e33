#pragma once
// Byte fixtures written by hand as text: two hex digits per byte, "XX*N" for
// N bytes of XX, "#" to the end of a line is a comment. Fixtures are named
// by their Unix paths; platform-free, so native tests read them too.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "wine_paths.h"

namespace qvtest {

inline std::vector<uint8_t> ReadHexFixture(const std::string& unixPath) {
#ifdef _WIN32
  std::ifstream file(WindowsPath(unixPath));
#else
  std::ifstream file(unixPath);
#endif
  if (!file) throw std::runtime_error("cannot open fixture " + unixPath);
  std::vector<uint8_t> bytes;
  for (std::string line; std::getline(file, line);) {
    std::istringstream tokens(line.substr(0, line.find('#')));
    for (std::string token; tokens >> token;) {
      const size_t star = token.find('*');
      const auto value = uint8_t(std::stoul(token.substr(0, star), nullptr, 16));
      const size_t count = star == std::string::npos ? 1 : std::stoul(token.substr(star + 1));
      bytes.insert(bytes.end(), count, value);
    }
  }
  return bytes;
}

}  // namespace qvtest
