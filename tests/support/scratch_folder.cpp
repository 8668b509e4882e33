/*
 * Makes a uniquely named folder below the temporary one, with any sub-folders asked for, and
 * deletes the tree on destruction. top_ is the folder to remove and path_ the innermost one handed
 * to tests; both end with a backslash.
 */
#include "scratch_folder.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

#include "wine_paths.h"

namespace qvtest {
namespace {

// Tells apart the folders of one process; the process id tells apart programs running together.
std::atomic<int> serial{0};

// Expects a trailing backslash. Contents go first, since RemoveDirectoryA only removes an empty
// folder.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Following these entries would recurse into the folder itself or climb to its parent.
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(folder + name + "\\");
      else
        DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(search, &found));
    // An open search can keep the folder in use, so it is closed before the removal.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& subPath) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[64];
  std::snprintf(name, sizeof name, "qvtest-%lu-%d\\", GetCurrentProcessId(), ++serial);
  top_ = std::string(temp) + name;
  CreateDirectoryA(top_.c_str(), nullptr);
  path_ = top_ + subPath;
  if (!subPath.empty() && path_.back() != '\\') path_ += '\\';
  // Creates one level at each backslash, parents first: "a\b" makes a, then a\b.
  for (size_t i = top_.size(); i < path_.size(); ++i)
    if (path_[i] == '\\') CreateDirectoryA(path_.substr(0, i).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  // A process cannot remove the folder it stands in.
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  // Compared without the trailing backslash, because the current directory is reported without
  // one.
  if (std::string(current).rfind(top_.substr(0, top_.size() - 1), 0) == 0) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);
  }
  RemoveTree(top_);
}

std::string ScratchFolder::CopyIn(const std::string& unixSource, const std::string& name) const {
  const std::string target = path_ + name;
  CopyFileA(WindowsPath(unixSource).c_str(), target.c_str(), FALSE);
  return target;
}

}  // namespace qvtest
