#pragma once
// A fresh folder below the temporary folder, removed with what it holds when
// the test ends. Plug-in tests copy the DLL into one to give it a folder of
// its own.
#include <string>

namespace qvtest {

class ScratchFolder {
 public:
  // subPath: further folders to create inside, e.g. to make a long path.
  explicit ScratchFolder(const std::string& subPath = "");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's Windows path with a trailing backslash.
  const std::string& path() const { return path_; }

  // Copies a build output (a Unix path) into the folder under a name;
  // returns the copy's Windows path.
  std::string CopyIn(const std::string& unixSource, const std::string& name) const;

 private:
  std::string top_;
  std::string path_;
};

}  // namespace qvtest
