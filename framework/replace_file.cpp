/*
 * Writes the bytes to a new temporary file beside the target and renames it over the target once
 * all are written and the handle is closed.
 */
#include "replace_file.h"

#include <string>

namespace fw {

namespace {

bool WriteWhole(const char* path, const void* bytes, size_t size) {
  const HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // WriteFile takes a 32-bit count, so a larger size is refused before the cast could cut it.
  const bool whole = size <= MAXDWORD && WriteFile(file, bytes, DWORD(size), &written, nullptr) && written == size;
  // CloseHandle stands first so that it runs even after a failed write.
  return CloseHandle(file) && whole;
}

}  // namespace

bool ReplaceFile(const char* path, const void* bytes, size_t size) {
  const std::string target(path);
  const size_t cut = target.find_last_of("\\/");
  // Keeps the separator: "C:\a.txt" gives "C:\", whereas "C:" would mean that drive's current
  // folder.
  const std::string folder = cut == std::string::npos ? std::string(".") : target.substr(0, cut + 1);
  // GetTempFileName creates the file; its folder must leave room for the name.
  char temporary[MAX_PATH];
  if (folder.size() > MAX_PATH - 14 || !GetTempFileNameA(folder.c_str(), "qv", 0, temporary)) return false;
  if (WriteWhole(temporary, bytes, size) &&
      MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(temporary);
  return false;
}

}  // namespace fw
