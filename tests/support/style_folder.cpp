/*
 * Writes a test's bytes as a style file below the module folder, replacing any earlier file of
 * that name.
 */
#include "style_folder.h"

#include <windows.h>

#include <fstream>

namespace qvtest {

std::string PutStyleFile(const std::string& moduleFolder, const std::string& category, const std::string& name,
                         const std::vector<uint8_t>& bytes) {
  const std::string styles = moduleFolder + "STYLES\\";
  // CreateDirectoryA makes one level at a time, so the parent comes first. Failure for an existing
  // folder is ignored.
  CreateDirectoryA(styles.c_str(), nullptr);
  CreateDirectoryA((styles + category).c_str(), nullptr);
  const std::string path = styles + category + "\\" + name + ".cnv";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace qvtest
