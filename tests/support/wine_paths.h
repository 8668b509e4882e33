#pragma once
// Build outputs are named by their Unix paths; Wine maps the Unix root to Z:.
#include <string>

namespace qvtest {

inline std::string WindowsPath(const std::string& unixPath) {
  std::string path = unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path.size() && path[0] == '\\' ? "Z:" + path : path;
}

}  // namespace qvtest
